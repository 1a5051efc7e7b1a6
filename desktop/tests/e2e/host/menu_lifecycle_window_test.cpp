// The window commands of the View and Window menus and their keys, seen as the window
// manager's states of the host's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/host_window_test.hpp"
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
  bool toggles;                     // a second use takes them away again
};

const WindowCommand window_commands[] = {
    {"FullScreenKey", {.keys = "F11"}, {full_screen}, true},
    {"ToggleFullScreenItemOfTheViewMenu", {.menu_item = MenuItemPosition{3, 0}}, {full_screen}, true},
    {"ZoomItemOfTheWindowMenu", {.menu_item = MenuItemPosition{4, 1}}, maximized, true},
    {"MinimizeKeys", {.keys = "ctrl+shift+m"}, {minimized}, false},
    {"MinimizeItemOfTheWindowMenu", {.menu_item = MenuItemPosition{4, 0}}, {minimized}, false},
};

class WindowCommandTest : public HostWindowTest, public ::testing::WithParamInterface<WindowCommand> {
 protected:
  bool has_state(WindowId window, const std::string& state) {
    const auto states = inspector().window_states(window);
    return std::find(states.begin(), states.end(), state) != states.end();
  }
  bool has_all(WindowId window, const std::vector<std::string>& states) {
    return std::all_of(states.begin(), states.end(), [&](const auto& state) { return has_state(window, state); });
  }
  bool has_none(WindowId window, const std::vector<std::string>& states) {
    return std::none_of(states.begin(), states.end(), [&](const auto& state) { return has_state(window, state); });
  }
};

TEST_P(WindowCommandTest, GivesTheWindowItsStateAndATogglingCommandTakesItAway) {
  const auto& command = GetParam();
  auto host = launch_on_page(E2E_HOST, html_page(embedded::e2e_menu_keys_page()));
  ASSERT_TRUE(host);
  ASSERT_TRUE(has_none(host->window, command.states));

  ASSERT_TRUE(perform(*host, command.action));
  ASSERT_TRUE(wait_until([&] { return has_all(host->window, command.states); }, default_timeout))
      << "the window is not in the command's state";
  if (command.states == std::vector<std::string>{full_screen}) {
    const auto screen = inspector().screen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(wait_until(
        [&] {
          const auto window = x11().geometry(host->window);
          return window && window->width == screen->width && window->height == screen->height;
        },
        default_timeout))
        << "the full-screen window does not cover the screen";
  }
  if (!command.toggles) return;

  ASSERT_TRUE(perform(*host, command.action));
  EXPECT_TRUE(wait_until([&] { return has_none(host->window, command.states); }, default_timeout))
      << "the second use left the window in the command's state";
}

INSTANTIATE_TEST_SUITE_P(MenuAndKeys, WindowCommandTest, ::testing::ValuesIn(window_commands), CaseName());

}  // namespace
}  // namespace tovrel::e2e
