/*
 * Kills the web processes of a running host and checks how it recovers. The page's "beacon" report
 * marks each return, while the error page is recognised by text copied out of the window. A retry
 * from that page ends with the next beacon.
 */
#include "harness/web_process_crashes.hpp"

#include <string>
#include <vector>

#include "harness/process_tree.hpp"
#include "harness/wait.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::string_view error_page_text = "This page keeps crashing";

}  // namespace

void WebProcessCrashTest::expect_window_kept() {
  EXPECT_TRUE(host().running());
  EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
}

std::optional<int> WebProcessCrashTest::crash_until_the_host_gives_up() {
  // Far more crashes than any sensible host reloads for.
  constexpr int crash_limit = 20;
  int crashes = 0;
  // The first kill waits for no beacon, so the page must already be up. If it returns twice and
  // then stays away, the result is 3.
  for (bool page_back = true; page_back; page_back = server().wait_for_report("beacon", quiet_period).has_value()) {
    // Reached only when a beacon followed the 20th kill, so a host that stops right there still
    // passes.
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

bool WebProcessCrashTest::error_page_shown() {
  const auto text = copied_page_text();
  return text && text->find(error_page_text) != std::string::npos;
}

bool WebProcessCrashTest::shows_error_page() { return wait_for_page_text(error_page_text); }

std::optional<nlohmann::json> WebProcessCrashTest::retry_from_error_page() {
  std::optional<nlohmann::json> back;
  wait_until(
      [&] {
        // A failed key press is tried again after the poll interval, a missing beacon after its
        // one-second wait.
        if (!input().send_keys(window(), "Return")) return false;
        back = server().wait_for_report("beacon", std::chrono::seconds(1));
        return back.has_value();
      },
      default_timeout);
  if (!back) ADD_FAILURE() << "the page did not come back from the error page";
  return back;
}

}  // namespace tovrel::e2e
