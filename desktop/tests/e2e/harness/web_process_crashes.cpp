#include "harness/web_process_crashes.hpp"

#include <csignal>
#include <vector>

#include "harness/process_tree.hpp"
#include "harness/wait.hpp"

namespace tovrel::e2e {
namespace {

// The engine's content processes, as the kernel names them (cut to 15 characters).
const std::string web_process_name = "WebKitWebProces";

}  // namespace

std::size_t WebProcessCrashTest::kill_web_processes() {
  const auto processes = descendants_named(host().pid(), web_process_name);
  for (pid_t pid : processes) kill(pid, SIGKILL);
  return processes.size();
}

void WebProcessCrashTest::expect_window_kept() {
  EXPECT_TRUE(host().running());
  EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
}

std::optional<int> WebProcessCrashTest::crash_until_the_host_gives_up() {
  // Far more crashes than any sensible host reloads for.
  constexpr int crash_limit = 20;
  int crashes = 0;
  for (bool page_back = true; page_back; page_back = server().wait_for_report("beacon", quiet_period).has_value()) {
    if (crashes == crash_limit) {
      ADD_FAILURE() << "the host kept reloading the crashing page";
      return std::nullopt;
    }
    if (kill_web_processes() == 0) {
      ADD_FAILURE() << "the host has no web process to kill";
      return std::nullopt;
    }
    ++crashes;
  }
  return crashes;
}

bool WebProcessCrashTest::error_page_shown() {
  if (!input().send_keys(window(), "ctrl+shift+a ctrl+shift+c")) return false;
  last_copied_ = x11().selection_text("CLIPBOARD", std::chrono::seconds(5));
  return last_copied_ && last_copied_->find("This page keeps crashing") != std::string::npos;
}

bool WebProcessCrashTest::shows_error_page() {
  const bool shown = wait_until([&] { return error_page_shown(); }, default_timeout);
  if (!shown) ADD_FAILURE() << "the window shows no error page; copied: " << last_copied_.value_or("nothing");
  return shown;
}

std::optional<nlohmann::json> WebProcessCrashTest::retry_from_error_page() {
  std::optional<nlohmann::json> back;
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

}  // namespace tovrel::e2e
