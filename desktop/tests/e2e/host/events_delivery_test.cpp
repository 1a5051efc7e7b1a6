// Events reaching page listeners, with the test build of the host whose access list
// lets loopback pages in the main window call the event commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/events_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

const json emit_answered = {{"outcome", "resolved"}, {"value", nullptr}};

class EventsDeliveryTest : public HostTest {
 protected:
  // Starts the granting host on `page`, served for `transport`, and returns the
  // page's report `ready_report`.
  std::optional<json> start_granting_host(std::string_view transport, std::string_view name,
                                          std::span<const std::uint8_t> page, std::string_view ready_report) {
    return start_host(E2E_GRANTING_HOST, serve_bridge_page(server(), transport, name, page), ready_report);
  }
};

TEST_F(EventsDeliveryTest, AMainWindowListenerHearsTheWindowBeingResized) {
  auto listening =
      start_granting_host(scheme_transport, "events_resize.html", embedded::e2e_events_resize_page(), "listening");
  ASSERT_TRUE(listening);
  auto before = x11().geometry(window());
  ASSERT_TRUE(before);
  // The window holds the menu bar above the web view, whose size the event carries.
  const unsigned menu_bar_height = before->height - listening->at("viewport").at("height").get<unsigned>();

  ASSERT_TRUE(input().resize(window(), 1000, 640));
  auto after = x11().geometry(window());
  ASSERT_TRUE(after);
  ASSERT_NE(after->width, before->width) << "the window manager did not resize the window";
  const json expected = {{"event", "shell://resize"},
                         {"payload", {{"width", after->width}, {"height", after->height - menu_bar_height}}},
                         {"id", listening->at("id")}};

  // The web view may be laid out more than once on the way to its new size.
  std::vector<json> heard;
  while (auto event = server().wait_for_report("resize", default_timeout)) {
    heard.push_back(*event);
    if (*event == expected) break;
  }
  ASSERT_FALSE(heard.empty()) << "no shell://resize reached the listener";
  EXPECT_EQ(heard.back(), expected) << "heard: " << json(heard);
}

class EventsTransportTest : public EventsDeliveryTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EventsTransportTest, AMainWindowListenerHearsEmitsToItsLabelButNotToTheWebViewOfThatLabel) {
  auto report =
      start_granting_host(GetParam(), "events_targets.html", embedded::e2e_events_targets_page(), "deliveries");
  ASSERT_TRUE(report);
  if (GetParam() == message_transport) {
    EXPECT_EQ(report->at("ipcFetches"), 0) << "calls still went to the custom scheme after it had failed";
  }
  EXPECT_EQ(report->at("emitted"), json({{"Webview main", emit_answered}, {"AnyLabel main", emit_answered}}));

  // Which emits each listener heard, in order; the Webview listener shows that the
  // emit to the web view did deliver, only not to the window's listener.
  const struct {
    const char* listener;
    std::vector<const char*> payloads;
  } expectations[] = {
      {"Window main", {"to AnyLabel main"}},
      {"Webview main", {"to Webview main", "to AnyLabel main"}},
      {"Any", {"to Webview main", "to AnyLabel main"}},
  };
  for (const auto& expectation : expectations) {
    json heard = json::array();
    for (const char* payload : expectation.payloads) {
      heard.push_back(
          {{"event", "probe-targets"}, {"payload", payload}, {"id", report->at("ids").at(expectation.listener)}});
    }
    EXPECT_EQ(report->at("received").at(expectation.listener), heard) << expectation.listener;
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, EventsTransportTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

TEST_F(EventsDeliveryTest, TwoListenersInOneWebViewAreCalledFromOneDelivery) {
  auto report = start_granting_host(scheme_transport, "events_batch.html", embedded::e2e_events_batch_page(), "batch");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->at("emitted"), emit_answered);
  auto ids = report->at("ids").get<std::vector<std::uint32_t>>();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);

  const auto& batches = report->at("batches");
  ASSERT_EQ(batches.size(), 1u) << "the listeners were called in separate tasks: " << batches;
  auto delivered = batches.front().get<std::vector<std::uint32_t>>();
  std::sort(ids.begin(), ids.end());
  std::sort(delivered.begin(), delivered.end());
  EXPECT_EQ(delivered, ids);
}

TEST_F(EventsDeliveryTest, AnUnlistenedIdIsNeverHeardFromOrHandedOutAgain) {
  auto report =
      start_granting_host(scheme_transport, "events_unlisten.html", embedded::e2e_events_unlisten_page(), "unlisten");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->at("unlistened"), emit_answered);
  EXPECT_EQ(report->at("emitted"), emit_answered);

  // The newest id was the one removed, so a counter that reused freed ids, or took
  // the largest one in use plus one, would hand it out again.
  const auto& ids = report->at("ids");
  EXPECT_LT(ids.at("first").get<std::uint32_t>(), ids.at("removed").get<std::uint32_t>());
  EXPECT_LT(ids.at("removed").get<std::uint32_t>(), ids.at("later").get<std::uint32_t>());

  EXPECT_EQ(report->at("received"), json({{"first", json::array({"after unlisten"})},
                                          {"removed", json::array()},
                                          {"later", json::array({"after unlisten"})}}));
}

}  // namespace
}  // namespace tovrel::e2e
