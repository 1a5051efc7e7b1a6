#include "host_window_test.hpp"

#include <string>

#include "wait.hpp"

namespace tovrel::e2e {
namespace {

// A point inside the menu bar's first title, from the window's top-left corner.
constexpr int first_title_x = 20;
constexpr int first_title_y = 10;

std::string repeated(const char* key, unsigned count) {
  std::string keys;
  for (unsigned done = 0; done < count; ++done) keys += std::string(key) + " ";
  return keys;
}

}  // namespace

void HostWindowTest::SetUp() {
  DesktopTest::SetUp();
  if (HasFatalFailure()) return;
  input_.emplace(x11().display_name());
  auto inspector = X11Inspector::connect(x11().display_name());
  ASSERT_TRUE(inspector) << inspector.error();
  inspector_.emplace(std::move(*inspector));
}

std::optional<HostWindowTest::RunningHost> HostWindowTest::launch_on_page(const std::filesystem::path& host,
                                                                          TestPage page) {
  server().serve("/", std::move(page));
  RunningHost running;
  running.process = launch(host, {}, {{"TOVREL_TEST_REMOTE_URL", server().url("/")}});
  if (running.process == nullptr) return std::nullopt;
  auto loaded = server().wait_for_report("loaded", default_timeout);
  if (!loaded) {
    ADD_FAILURE() << "the page did not load in the host";
    return std::nullopt;
  }
  running.loaded = std::move(*loaded);
  auto window = wait_for_window_of(*running.process);
  if (!window) {
    ADD_FAILURE() << "the host showed no window";
    return std::nullopt;
  }
  running.window = *window;
  return running;
}

bool HostWindowTest::perform(const RunningHost& host, const UserAction& action) {
  if (action.menu_item) return choose_menu_item(host, *action.menu_item);
  return x11().send_keys(host.window, action.keys);
}

bool HostWindowTest::choose_menu_item(const RunningHost& host, MenuItemPosition position) {
  const pid_t owner = host.process->pid();
  const auto popups_shown = [&] { return !inspector_->popups_of(owner).empty(); };
  // A submenu still closing from an earlier choice would pass for the one this click
  // opens.
  if (!wait_until([&] { return !popups_shown(); }, default_timeout)) return false;
  if (!input_->click(host.window, first_title_x, first_title_y)) return false;
  // Keys pressed before the submenu has taken the keyboard would reach the page.
  if (!wait_until(popups_shown, default_timeout)) return false;
  // A submenu opened by a click has no item selected: Right walks the bar, the first
  // Down selects the first item.
  return input_->press_keys(repeated("Right", position.submenu) + repeated("Down", position.item + 1) + "Return");
}

}  // namespace tovrel::e2e
