// The web content process ending: the host reloads the page in the same window, and
// when the process keeps dying it stops at its own error page instead of reloading
// for ever.
#include <gtest/gtest.h>

#include "harness/process_tree.hpp"
#include "harness/web_process_crashes.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

class WebProcessTest : public WebProcessCrashTest {
 protected:
  void SetUp() override {
    WebProcessCrashTest::SetUp();
    if (HasFatalFailure()) return;
    auto beacon = start_host(E2E_HOST, html_page(embedded::e2e_webview_beacon_page()), "beacon");
    ASSERT_TRUE(beacon);
    first_load_ = *beacon;
  }

  json first_load_;
};

TEST_F(WebProcessTest, KillingTheWebProcessReloadsThePageInTheSameWindow) {
  ASSERT_GT(kill_web_processes(host().pid()), 0u) << "the host has no web process to kill";
  auto reloaded = expect_report("beacon");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ((*reloaded)["href"], first_load_["href"]);
  EXPECT_NE((*reloaded)["load"], first_load_["load"]) << "the page was not loaded again";
  expect_window_kept();
}

TEST_F(WebProcessTest, APageThatKeepsCrashingEndsAtTheErrorPageWithoutSpinning) {
  const auto host_time_before = processor_time(host().pid());
  ASSERT_TRUE(host_time_before);
  const auto started = Clock::now();

  auto crashes = crash_until_the_host_gives_up();
  ASSERT_TRUE(crashes);
  EXPECT_GE(*crashes, 2) << "the host gave up after the first crash";
  ASSERT_TRUE(shows_error_page());

  // Not a speed test: a host that reloads in a tight loop, or polls while it waits,
  // burns a whole core; one that waits between tries uses next to nothing.
  const auto host_time_after = processor_time(host().pid());
  ASSERT_TRUE(host_time_after);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
  EXPECT_LT(*host_time_after - *host_time_before, elapsed / 2)
      << "the host used " << (*host_time_after - *host_time_before).count() << " ms of processor time in "
      << elapsed.count() << " ms";
  expect_window_kept();

  auto retried = retry_from_error_page();
  ASSERT_TRUE(retried);
  EXPECT_EQ((*retried)["href"], first_load_["href"]);
}

TEST_F(WebProcessTest, TheErrorPageComesBackWhenItsOwnProcessEnds) {
  ASSERT_TRUE(crash_until_the_host_gives_up());
  ASSERT_TRUE(shows_error_page());

  // The error page's own process may end too; the page must not turn into an empty
  // one without its way back.
  ASSERT_GT(kill_web_processes(host().pid()), 0u) << "the error page has no web process to kill";
  EXPECT_FALSE(server().wait_for_report("beacon", quiet_period)) << "the crashing page was loaded again by itself";
  auto retried = retry_from_error_page();
  ASSERT_TRUE(retried);
  EXPECT_EQ((*retried)["href"], first_load_["href"]);
  expect_window_kept();
}

}  // namespace
}  // namespace tovrel::e2e
