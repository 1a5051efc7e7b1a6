#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "harness/desktop_test.hpp"
#include "harness/loopback_server.hpp"

namespace tovrel::e2e {

// Where an item stands in a menu bar: its submenu's place in the bar and its own place
// in that submenu, both from zero, separators not counted.
struct MenuItemPosition {
  unsigned submenu = 0;
  unsigned item = 0;
};

// One thing a user does to a window: keys typed into it, in xdotool's notation, or an
// item chosen from its menu bar.
struct UserAction {
  std::string keys{};
  std::optional<MenuItemPosition> menu_item{};
};

// The base of tests that run a build of the host whose remote address is a page of
// the test's loopback server, which plays the remote web application, in one window
// with a GTK menu bar along its top.
class HostTest : public DesktopTest {
 protected:
  // How long a test watches for something that must not happen, such as a window
  // opening or a file being saved, once everything that could cause it has been done.
  // A faulty host shows it within a fraction of this; a correct one never fails
  // because of it, so the only price is time.
  static constexpr std::chrono::milliseconds quiet_period = std::chrono::seconds(3);

  // Starts `executable` on the page at `path` of the loopback server, named to it in
  // TOVREL_TEST_REMOTE_URL as the test builds of the host read it, with `extra` added
  // to its environment. Waits for the host's window and for the page's report
  // `ready_report`, and returns the report's value, or nothing (with a failure
  // recorded) when the host, its window or the report does not come. May be called
  // again, with the same home, once the host started before has ended.
  std::optional<nlohmann::json> start_host(const std::filesystem::path& executable, std::string_view path,
                                           std::string_view ready_report, const Environment& extra = {});
  // Starts `executable` on `url`, which may be on another server than the test's,
  // with `extra` added to its environment, and waits for its window. False (with a
  // failure recorded) when the host or its window does not come.
  bool open_host(const std::filesystem::path& executable, const std::string& url, const Environment& extra = {});
  // Serves `page` at "/" and starts `executable` on it, as above.
  std::optional<nlohmann::json> start_host(const std::filesystem::path& executable, TestPage page,
                                           std::string_view ready_report);

  // The host started last and its window; only valid after start_host succeeded.
  ChildProcess& host() { return *host_; }
  WindowId window() const { return window_; }

  // The next report called `name`, or nothing and a recorded failure when none comes
  // in time. A page that reports {"pageError": ...} instead failed on its own side,
  // which is recorded too, with the page's words.
  std::optional<nlohmann::json> expect_report(std::string_view name,
                                              std::chrono::milliseconds timeout = default_timeout);

  // Does `action` to the host's window as a user would. A menu item is reached by a
  // click on the bar's first title, where the bar starts, then the arrow keys and Return.
  bool perform(const UserAction& action);

 private:
  bool choose_menu_item(MenuItemPosition position);

  ChildProcess* host_ = nullptr;
  WindowId window_ = 0;
};

}  // namespace tovrel::e2e
