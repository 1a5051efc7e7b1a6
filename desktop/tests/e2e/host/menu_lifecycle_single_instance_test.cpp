// Launching the host while it runs: with a D-Bus session bus the new process hands
// over to the running one, which comes to the front, and ends; without a bus each
// launch runs as a copy of its own and says so. A case that needs a bus starts one of
// its own, which only the launches that are given its address can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "harness/lifecycle_log.hpp"
#include "harness/wait.hpp"
#include "pages/menu_pages.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

constexpr const char* minimized = "_NET_WM_STATE_HIDDEN";
constexpr std::string_view copy_notice = ", so another launch starts another copy";

std::size_t lines_containing(const std::string& text, std::string_view part) {
  const auto lines = split_lines(text);
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != line.npos; }));
}

class SingleInstanceTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    server().serve("/", html_page(embedded::e2e_menu_keys_page()));
  }

  // A second launch of the host on the same page, with `extra` in its environment.
  ChildProcess* launch_again(Environment extra) {
    extra["TOVREL_TEST_REMOTE_URL"] = server().url("/");
    return launch(E2E_HOST, {}, extra);
  }

  bool is_managed(WindowId window) {
    const auto managed = x11().managed_windows();
    return std::find(managed.begin(), managed.end(), window) != managed.end();
  }

  bool is_minimized(WindowId window) {
    const auto states = x11().window_states(window);
    return std::find(states.begin(), states.end(), minimized) != states.end();
  }
};

// Where the running host's window is when the second launch comes.
enum class SetAside { BehindAnotherWindow, Minimized, HiddenByKeys, HiddenByMenu };

struct HandOverCase {
  const char* name;
  SetAside set_aside;
  std::string reopen;    // as the lifecycle trace shows it
  Environment launcher;  // what the desktop's launcher gives the second launch
};

void PrintTo(const HandOverCase& hand_over, std::ostream* out) { *out << hand_over.name; }

const HandOverCase hand_over_cases[] = {
    {"FromBehindAnotherWindow", SetAside::BehindAnotherWindow, "reopen visible", {}},
    {"FromMinimized", SetAside::Minimized, "reopen hidden", {}},
    {"FromHiddenByTheKeys", SetAside::HiddenByKeys, "reopen hidden", {}},
    {"FromHiddenByTheApplicationMenu", SetAside::HiddenByMenu, "reopen hidden", {}},
    // The token a Wayland launcher hands on means nothing to an X11 window manager,
    // and must not keep the window from coming forward there.
    {"FromHiddenWithAWaylandLaunchersToken",
     SetAside::HiddenByKeys,
     "reopen hidden",
     {{"XDG_ACTIVATION_TOKEN", "a-token-of-another-display"}}},
};

class HandOverTest : public SingleInstanceTest, public ::testing::WithParamInterface<HandOverCase> {
 protected:
  void SetUp() override {
    SingleInstanceTest::SetUp();
    if (HasFatalFailure()) return;
    auto bus = start_session_bus();
    ASSERT_TRUE(bus);
    on_the_bus_ = std::move(*bus);
  }

  // What a launch needs in its environment to reach the session bus of this test.
  Environment on_the_bus_;

  // Puts the running host's window out of the user's way; false when it cannot.
  bool set_aside(SetAside where) {
    if (where == SetAside::Minimized) {
      return perform({.keys = "ctrl+shift+m"}) && wait_until([&] { return is_minimized(window()); }, default_timeout);
    }
    if (where == SetAside::HiddenByKeys || where == SetAside::HiddenByMenu) {
      // A hidden window is unmapped, so the window manager lets go of it.
      const UserAction hide = where == SetAside::HiddenByKeys ? UserAction{.keys = "ctrl+shift+h"}
                                                              : UserAction{.menu_item = MenuItemPosition{0, 1}};
      return perform(hide) && wait_until([&] { return !is_managed(window()); }, default_timeout);
    }
    auto* other = launch(E2E_FIXTURE_WINDOW, {"Another program", "about:blank"});
    if (other == nullptr) return false;
    const auto covering = wait_for_window_of(*other);
    return covering && wait_until([&] { return x11().active_window() == covering; }, default_timeout);
  }
};

TEST_P(HandOverTest, ASecondLaunchEndsWithStatusZeroAndBringsTheRunningWindowToTheFront) {
  ASSERT_TRUE(start_host(E2E_HOST, "/", "loaded", on_the_bus_));
  ASSERT_TRUE(set_aside(GetParam().set_aside));

  Environment second_environment = on_the_bus_;
  second_environment.insert(GetParam().launcher.begin(), GetParam().launcher.end());
  auto* second = launch_again(second_environment);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->wait_for_exit(default_timeout), ExitStatus::exited(0));

  EXPECT_TRUE(wait_until([&] { return x11().active_window() == window(); }, default_timeout))
      << "the running window did not come to the front";
  EXPECT_FALSE(is_minimized(window()));
  EXPECT_TRUE(host().running());
  // A window mapped again may come to the front before the window manager lists it.
  EXPECT_TRUE(
      wait_until([&] { return x11().windows_of(host().pid()) == std::vector<WindowId>{window()}; }, default_timeout))
      << "the host shows " << x11().windows_of(host().pid()).size() << " windows";
  // Neither a second window nor a reload of the first loaded the page again.
  EXPECT_FALSE(server().wait_for_report("loaded", std::chrono::milliseconds(0)));
  EXPECT_EQ(lifecycle_events(host().captured_stderr()), (std::vector<std::string>{"ready", GetParam().reopen}));
  EXPECT_TRUE(lifecycle_events(second->captured_stderr()).empty()) << "the second launch started its own loop";
  EXPECT_EQ(lines_containing(host().captured_stderr(), copy_notice), 0u);
}

INSTANTIATE_TEST_SUITE_P(WithASessionBus, HandOverTest, ::testing::ValuesIn(hand_over_cases), CaseName());

TEST_F(SingleInstanceTest, WithoutASessionBusEachLaunchRunsAsItsOwnCopyAndSaysSoOnce) {
  // The harness gives launched programs an address where no bus listens.
  ASSERT_TRUE(start_host(E2E_HOST, "/", "loaded", {}));

  auto* second = launch_again({});
  ASSERT_NE(second, nullptr);
  const auto second_window = wait_for_window_of(*second);
  ASSERT_TRUE(second_window) << "the second copy showed no window";
  EXPECT_NE(*second_window, window());
  ASSERT_TRUE(expect_report("loaded"));

  for (auto* copy : {&host(), second}) {
    SCOPED_TRACE(copy == second ? "second copy" : "first copy");
    EXPECT_TRUE(copy->running());
    EXPECT_EQ(lifecycle_events(copy->captured_stderr()), std::vector<std::string>{"ready"});
    EXPECT_EQ(lines_containing(copy->captured_stderr(), copy_notice), 1u) << copy->captured_stderr();
  }
}

}  // namespace
}  // namespace tovrel::e2e
