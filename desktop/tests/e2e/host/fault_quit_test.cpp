// Quitting while the page has calls in flight, over each transport: the host ends as
// a quit ends it, and the website data it had is there at the next start.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/fault_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class FaultQuitTest : public HostTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(FaultQuitTest, QuittingWithCallsInFlightEndsCleanlyAndKeepsWebsiteData) {
  const auto path = serve_bridge_page(server(), GetParam(), "fault_quit.html", embedded::e2e_fault_quit_page());
  auto first = start_host(E2E_HOST, path, "stored");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, json({{"cookie", ""}, {"local", nullptr}, {"rounds", 0}})) << "the home was not fresh";
  auto busy = expect_report("busy");
  ASSERT_TRUE(busy);

  ASSERT_TRUE(input().send_keys(window(), "ctrl+shift+q"));
  // A crash ends in a signal, and a sanitizer's report in another status.
  ASSERT_EQ(host().wait_for_exit(default_timeout), ExitStatus::exited(0));

  auto second = start_host(E2E_HOST, path, "stored");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->at("cookie"), "tovrel-e2e=kept");
  EXPECT_EQ(second->at("local"), "kept");
  // Rounds finished after "busy" may have been stored too.
  EXPECT_GE(second->at("rounds"), busy->at("rounds"));
}

INSTANTIATE_TEST_SUITE_P(Transports, FaultQuitTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

}  // namespace
}  // namespace tovrel::e2e
