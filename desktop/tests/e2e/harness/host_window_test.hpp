#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "desktop_test.hpp"
#include "loopback_server.hpp"
#include "x11_input.hpp"
#include "x11_inspection.hpp"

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

// Names each case of a parameterised test after the case's `name`.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

// A DesktopTest for a host program that shows one page of the loopback server, named to
// it in TOVREL_TEST_REMOTE_URL, in one window with a GTK menu bar along its top.
class HostWindowTest : public DesktopTest {
 protected:
  struct RunningHost {
    ChildProcess* process = nullptr;
    WindowId window = 0;
    // What the page reported as "loaded".
    nlohmann::json loaded{};
  };

  void SetUp() override;

  X11Input& input() { return *input_; }
  X11Inspector& inspector() { return *inspector_; }

  // Serves `page` at "/", starts `host` on it, and returns once the page has reported
  // "loaded" and the host shows its window; nothing (and a recorded failure) otherwise.
  std::optional<RunningHost> launch_on_page(const std::filesystem::path& host, TestPage page);

  // Does `action` to the host's window as a user would. A menu item is reached by a
  // click on the bar's first title, where the bar starts, then the arrow keys and Return.
  bool perform(const RunningHost& host, const UserAction& action);

 private:
  bool choose_menu_item(const RunningHost& host, MenuItemPosition position);

  std::optional<X11Input> input_;
  std::optional<X11Inspector> inspector_;
};

}  // namespace tovrel::e2e
