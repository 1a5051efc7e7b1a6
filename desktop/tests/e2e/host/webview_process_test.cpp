// The web content process ending: the host reloads the page in the same window, and
// when the process keeps dying it stops at its own error page instead of reloading
// for ever.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "harness/process_tree.hpp"
#include "harness/wait.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

class WebProcessTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    auto beacon = start_host(E2E_HOST, html_page(embedded::e2e_webview_beacon_page()), "beacon");
    ASSERT_TRUE(beacon);
    first_load_ = *beacon;
  }

  // The host is still up with the one window it started with.
  void expect_window_kept() {
    EXPECT_TRUE(host().running());
    EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
  }

  // Kills the page's process every time the page comes back, until the host stops
  // bringing it back: the page stays away for a quiet period, far longer than a host
  // waits between two tries. Returns how many times the process was killed, or
  // nothing (with a failure recorded) when the host never stops.
  std::optional<int> crash_until_the_host_gives_up() {
    // Far more crashes than any sensible host reloads for.
    constexpr int crash_limit = 20;
    int crashes = 0;
    for (bool page_back = true; page_back; page_back = server().wait_for_report("beacon", quiet_period).has_value()) {
      if (crashes == crash_limit) {
        ADD_FAILURE() << "the host kept reloading the crashing page";
        return std::nullopt;
      }
      if (kill_web_processes(host().pid()) == 0) {
        ADD_FAILURE() << "the host has no web process to kill";
        return std::nullopt;
      }
      ++crashes;
    }
    return crashes;
  }

  // Whether the window comes to show the host's error page.
  bool shows_error_page() { return wait_for_page_text("This page keeps crashing"); }

  // Presses the error page's button, which has the focus, and waits for the page to
  // come back. Presses again while it does not: the error page may still be loading.
  std::optional<json> retry_from_error_page() {
    std::optional<json> back;
    wait_until(
        [&] {
          if (!input().send_keys(window(), "Return")) return false;
          back = server().wait_for_report("beacon", std::chrono::seconds(1));
          return back.has_value();
        },
        default_timeout);
    if (!back) ADD_FAILURE() << "the page did not come back from the error page";
    return back;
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
