// The window commands of the View and Window menus and their keys, seen as the window
// manager's states of the host's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "harness/wait.hpp"
#include "pages/menu_pages.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

constexpr const char* full_screen = "_NET_WM_STATE_FULLSCREEN";
constexpr const char* minimized = "_NET_WM_STATE_HIDDEN";
const std::vector<std::string> maximized{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

struct WindowCommand {
  const char* name;
  UserAction action;
  std::vector<std::string> states;  // that the command gives the window
  // A second use takes the states away again; otherwise the user gets the window back
  // by activating it, as from a task bar.
  bool toggles;
};

const WindowCommand window_commands[] = {
    {"FullScreenKey", {.keys = "F11"}, {full_screen}, true},
    {"ToggleFullScreenItemOfTheViewMenu", {.menu_item = MenuItemPosition{3, 1}}, {full_screen}, true},
    {"MaximizeItemOfTheWindowMenu", {.menu_item = MenuItemPosition{4, 1}}, maximized, true},
    {"MinimizeKeys", {.keys = "ctrl+shift+m"}, {minimized}, false},
    {"MinimizeItemOfTheWindowMenu", {.menu_item = MenuItemPosition{4, 0}}, {minimized}, false},
    // Hide takes the window off the screen; a second launch brings it back (see the
    // single-instance cases).
};

// Test names and failure messages show a case by its name.
void PrintTo(const WindowCommand& command, std::ostream* out) { *out << command.name; }

class WindowCommandTest : public HostTest, public ::testing::WithParamInterface<WindowCommand> {
 protected:
  bool has_state(WindowId window, const std::string& state) {
    const auto states = x11().window_states(window);
    return std::find(states.begin(), states.end(), state) != states.end();
  }
  bool is_managed(WindowId window) {
    const auto managed = x11().managed_windows();
    return std::find(managed.begin(), managed.end(), window) != managed.end();
  }
  bool has_all(WindowId window, const std::vector<std::string>& states) {
    return std::all_of(states.begin(), states.end(), [&](const auto& state) { return has_state(window, state); });
  }
  bool has_none(WindowId window, const std::vector<std::string>& states) {
    return std::none_of(states.begin(), states.end(), [&](const auto& state) { return has_state(window, state); });
  }
};

TEST_P(WindowCommandTest, GivesTheWindowItsStateAndTheUserCanTakeItAway) {
  const auto& command = GetParam();
  ASSERT_TRUE(start_host(E2E_HOST, html_page(embedded::e2e_menu_keys_page()), "loaded"));
  ASSERT_TRUE(has_none(window(), command.states));

  ASSERT_TRUE(perform(command.action));
  ASSERT_TRUE(wait_until([&] { return has_all(window(), command.states); }, default_timeout))
      << "the window is not in the command's state";
  if (command.states == std::vector<std::string>{full_screen}) {
    EXPECT_TRUE(wait_for_full_screen()) << "the full-screen window does not cover the screen";
  }

  ASSERT_TRUE(command.toggles ? perform(command.action) : input().activate(window()));
  // A window the window manager no longer manages has no states either, and is lost.
  EXPECT_TRUE(wait_until([&] { return is_managed(window()) && has_none(window(), command.states); }, default_timeout))
      << "the window stayed in the command's state or is gone";
}

INSTANTIATE_TEST_SUITE_P(MenuAndKeys, WindowCommandTest, ::testing::ValuesIn(window_commands), CaseName());

}  // namespace
}  // namespace tovrel::e2e
