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

  // How a host is started: the build, the remote address named to it in
  // TOVREL_TEST_REMOTE_URL as the test builds of the host read it, and what is added
  // to its environment.
  struct HostLaunch {
    std::filesystem::path executable;
    std::string address;
    Environment extra{};
    // Runs the host in a private mount namespace whose system certificate bundle holds
    // the loopback server's test certificate alone, so HTTPS to it is trusted there
    // and nowhere else.
    bool trust_test_certificate = false;
  };

  // Starts a host and waits for its window; false (with a failure recorded) when the
  // host or its window does not come. May be called again, with the same home, once
  // the host started before has ended.
  bool launch_host(const HostLaunch& launch);

  // Starts `executable` on the page at `path` of the loopback server, with `extra`
  // added to its environment, as launch_host does. Waits for the page's report
  // `ready_report` too, and returns its value, or nothing (with a failure recorded)
  // when the host, its window or the report does not come.
  std::optional<nlohmann::json> start_host(const std::filesystem::path& executable, std::string_view path,
                                           std::string_view ready_report, const Environment& extra = {});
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

  // What the window's page shows now, or nothing when nothing could be copied. The text
  // is read by selecting everything and copying it through the host's Edit menu; never
  // what an earlier copy left on the clipboard.
  std::optional<std::string> copied_page_text();
  // Whether the window comes to show `text`, waiting as long as a page takes to load.
  // The text is read by selecting everything and copying it through the host's Edit
  // menu; a failure recorded says what was copied instead.
  bool wait_for_page_text(std::string_view text);

  // Does `action` to the host's window as a user would. A menu item is reached by a
  // click on the bar's first title, where the bar starts, then the arrow keys and Return.
  bool perform(const UserAction& action);
  // Whether the host's window comes to cover the whole screen, as a full-screen
  // window does, in time.
  bool wait_for_full_screen();

 private:
  bool choose_menu_item(MenuItemPosition position);
  // Writes the test certificate where the trusting launch finds it.
  std::optional<std::filesystem::path> write_test_certificate() const;

  ChildProcess* host_ = nullptr;
  WindowId window_ = 0;
};

}  // namespace tovrel::e2e
