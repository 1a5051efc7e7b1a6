// A press on an element the page marked as a drag region, made with the real
// pointer: the drag script asks the host to move the window, which the access list
// refuses, so the window stays where it was.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class BridgeDragRegionTest : public HostTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(BridgeDragRegionTest, PressingOnADragRegionEndsInTheRefusalAndTheWindowStays) {
  const auto path = serve_bridge_page(server(), GetParam(), "bridge_drag.html", embedded::e2e_bridge_drag_page());
  ASSERT_TRUE(start_host(E2E_HOST, path, "ready"));
  auto before = x11().geometry(window());
  ASSERT_TRUE(before);

  // Pressed in the middle of the page and dragged well away, as a user moving the
  // window would; a drag that had started would take the window along.
  const WindowPoint middle{static_cast<int>(before->width / 2), static_cast<int>(before->height / 2)};
  ASSERT_TRUE(input().drag(window(), middle, 150, 100));

  auto refusal = expect_report("refusal");
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->at("reason"), "Command plugin:window|start_dragging not allowed by ACL");
  // The drag script's own call took the transport under test.
  EXPECT_EQ(refusal->at("ipcFetches"), GetParam() == scheme_transport ? 1 : 0);

  auto released = expect_report("released");
  ASSERT_TRUE(released);
  EXPECT_EQ(released->at("presses"), json::parse(R"([{"button": 0, "detail": 1}])"));
  auto after = x11().geometry(window());
  ASSERT_TRUE(after);
  EXPECT_EQ(after->x, before->x);
  EXPECT_EQ(after->y, before->y);
  EXPECT_TRUE(host().running());
}

INSTANTIATE_TEST_SUITE_P(Transports, BridgeDragRegionTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

}  // namespace
}  // namespace tovrel::e2e
