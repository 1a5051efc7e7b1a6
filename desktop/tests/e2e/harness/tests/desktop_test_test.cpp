// The harness against a stand-in program: displays, windows, keys and close requests.
#include "harness/desktop_test.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include "harness/wait.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr const char* probe_title = "Harness Probe";

class HarnessOnDesktop : public DesktopTest {
 protected:
  // Starts the stand-in on the key page and waits until the page has loaded in it.
  ChildProcess* launch_probe_window() {
    // Registered before the launch, or the program could ask for the page too early and be told
    // that it is not found.
    server().serve("/keys.html", html_page(embedded::e2e_keys_page()));
    auto* probe = launch(E2E_FIXTURE_WINDOW, {probe_title, server().url("/keys.html")});
    if (probe == nullptr) return nullptr;
    loaded_ = server().wait_for_report("loaded", default_timeout);
    EXPECT_TRUE(loaded_) << "the probe page did not load";
    // Null covers a page that did not load as well as a failed launch, so callers need only one
    // check.
    return loaded_ ? probe : nullptr;
  }

  // The page's first report, kept because it carries the page's width and height for the geometry
  // check.
  std::optional<json> loaded_;
};

TEST(VirtualDisplayTest, DisplaysRunSideBySideAndEndWithTheirObjects) {
  auto home = HermeticHome::create();
  ASSERT_TRUE(home) << home.error();
  // Filled while the displays run and read after the block has destroyed them.
  std::vector<pid_t> ended;
  {
    auto first = VirtualDisplay::start(home->environment(), home->logs());
    ASSERT_TRUE(first) << first.error();
    // Started while the first is still alive, with the same environment and log directory, so the
    // two must not get in each other's way.
    auto second = VirtualDisplay::start(home->environment(), home->logs());
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(first->name(), second->name());
    for (const auto* display : {&*first, &*second}) {
      auto session = X11Session::connect(display->name());
      ASSERT_TRUE(session) << session.error();
      EXPECT_TRUE(session->window_manager_running()) << display->name();
      // An X server and a window manager for each display, so four processes are checked below.
      ended.insert(ended.end(), {display->server_pid(), display->window_manager_pid()});
    }
  }
  // A display's number may be taken again at once by a test running beside this one,
  // so it is the processes, not the display names, that must be gone.
  for (pid_t pid : ended) {
    EXPECT_EQ(kill(pid, 0), -1) << "process " << pid << " outlived its display";
    EXPECT_EQ(errno, ESRCH);
  }
}

// Launches env as the program under test, so that its captured output shows the environment launch
// puts together.
class HarnessEnvironment : public HarnessOnDesktop {
 protected:
  // The environment a program launched now sees, by variable.
  std::map<std::string, std::string> launched_environment() {
    std::map<std::string, std::string> seen;
    // EXTRA belongs to this launch alone and must arrive together with the variables of the home.
    auto* printer = launch(find_program("env").value_or("env"), {}, {{"EXTRA", "yes"}});
    if (printer == nullptr) return seen;
    EXPECT_EQ(printer->wait_for_exit(10s), ExitStatus::exited(0));
    for (const auto& line : split_lines(printer->captured_stdout())) {
      // Only the first equals sign splits, as values may hold more:
      // "DBUS_SESSION_BUS_ADDRESS=unix:path=/x" gives the value "unix:path=/x".
      auto equals = line.find('=');
      seen[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return seen;
  }
};

TEST_F(HarnessEnvironment, LaunchedProgramsGetOnlyTheHermeticEnvironment) {
  setenv("TOVREL_E2E_MUST_NOT_LEAK", "1", 1);
  auto seen = launched_environment();
  // Checked with count, because the square brackets would add the missing variable with an empty
  // value.
  EXPECT_EQ(seen.count("TOVREL_E2E_MUST_NOT_LEAK"), 0u);
  EXPECT_EQ(seen["EXTRA"], "yes");
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    EXPECT_EQ(std::filesystem::path(seen[name]).parent_path(), home().root()) << name;
  }
  EXPECT_EQ(seen["DISPLAY"], x11().display_name());
  // The closing slash makes the match end at a whole directory name, so a neighbouring directory
  // whose name merely begins like the home's does not pass.
  EXPECT_TRUE(seen["DBUS_SESSION_BUS_ADDRESS"].starts_with("unix:path=" + home().root().string() + "/"))
      << "a session bus of the test's own, or of the machine's, would reach launched programs";
}

TEST_F(HarnessEnvironment, SanitizerOptionsReachLaunchedPrograms) {
  // Each case runs in a process of its own, so the values set here go nowhere else.
  const std::map<std::string, std::string> options = {{"ASAN_OPTIONS", "detect_leaks=1"},
                                                      {"LSAN_OPTIONS", "suppressions=/nowhere"},
                                                      {"UBSAN_OPTIONS", "halt_on_error=1"}};
  // Set only in the test body, after the fixture is up, so launch has to pick the values up at the
  // time of the call.
  for (const auto& [name, value] : options) setenv(name.c_str(), value.c_str(), 1);
  auto seen = launched_environment();
  for (const auto& [name, value] : options) EXPECT_EQ(seen[name], value) << name;
}

TEST_F(HarnessEnvironment, AVariableLeftOutIsMissingFromLaterLaunches) {
  leave_out_of_environment("XDG_RUNTIME_DIR");
  auto seen = launched_environment();
  EXPECT_EQ(seen.count("XDG_RUNTIME_DIR"), 0u);
  EXPECT_EQ(std::filesystem::path(seen["HOME"]).parent_path(), home().root()) << "the rest stays";
}

TEST_F(HarnessOnDesktop, FindsAProgramsWindowByTitleAndOwner) {
  auto* probe = launch_probe_window();
  ASSERT_NE(probe, nullptr);
  auto window = wait_for_window_of(*probe);
  ASSERT_TRUE(window);

  // Looked up by process and by title, the window must be the only match; the two calls further
  // down go the other way, from the window to its title and owner.
  EXPECT_EQ(x11().windows_of(probe->pid()), std::vector<WindowId>{*window});
  EXPECT_EQ(x11().windows_titled(probe_title), std::vector<WindowId>{*window});
  EXPECT_TRUE(x11().windows_titled("Harness").empty()) << "titles match whole";
  EXPECT_EQ(x11().title(*window), probe_title);
  EXPECT_EQ(x11().owner(*window), probe->pid());

  auto geometry = x11().geometry(*window);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 1280u);
  EXPECT_EQ(geometry->height, 800u);
  // The X server gives the window's size and the page reports its own, so equal numbers show that
  // the page fills the window.
  EXPECT_EQ(*loaded_, json({{"width", 1280}, {"height", 800}}));
}

TEST_F(HarnessOnDesktop, TypesKeysIntoAWindow) {
  auto* probe = launch_probe_window();
  ASSERT_NE(probe, nullptr);
  auto window = wait_for_window_of(*probe);
  ASSERT_TRUE(window);

  // The space separates two key presses. Control and shift must be released after the first, or
  // the report for x would show them as held; shift is also why k is reported as K.
  ASSERT_TRUE(input().send_keys(*window, "ctrl+shift+k x"));
  // Both reports carry the same name, so each wait takes the next one in order of arrival.
  EXPECT_EQ(server().wait_for_report("key", default_timeout),
            json({{"key", "K"}, {"ctrl", true}, {"shift", true}, {"alt", false}}));
  EXPECT_EQ(server().wait_for_report("key", default_timeout),
            json({{"key", "x"}, {"ctrl", false}, {"shift", false}, {"alt", false}}));
}

TEST_F(HarnessOnDesktop, ClosingThroughTheWindowManagerReachesTheProgram) {
  auto* probe = launch_probe_window();
  ASSERT_NE(probe, nullptr);
  auto window = wait_for_window_of(*probe);
  ASSERT_TRUE(window);

  ASSERT_TRUE(x11().request_close(*window));
  // The program is asked to close, not signalled, so a normal exit with 0 shows that it handled
  // the request itself.
  EXPECT_EQ(probe->wait_for_exit(default_timeout), ExitStatus::exited(0));
  // The window manager learns of the window's end on its own time.
  EXPECT_TRUE(wait_until([&] { return x11().managed_windows().empty(); }, default_timeout));
}

TEST_F(HarnessOnDesktop, CountsTheWindowsMappedWhileWatching) {
  x11().watch_mapped_windows();
  // A program that opens no window, to show that a launch by itself does not raise the count.
  auto* quiet = launch(find_program("true").value_or("true"));
  ASSERT_NE(quiet, nullptr);
  ASSERT_EQ(quiet->wait_for_exit(10s), ExitStatus::exited(0));
  EXPECT_EQ(x11().windows_mapped_since_watch(), 0u);

  // Starts a new count, taken before the launch so that a window mapped early is not missed.
  x11().watch_mapped_windows();
  auto* probe = launch_probe_window();
  ASSERT_NE(probe, nullptr);
  ASSERT_TRUE(wait_for_window_of(*probe));
  // A lower bound, because the count takes in whatever windows the program maps, not just the one
  // found by its owner.
  EXPECT_GE(x11().windows_mapped_since_watch(), 1u);
}

TEST_F(HarnessOnDesktop, AProgramAnswersPingsOnlyWhileItsMainLoopRuns) {
  auto* probe = launch_probe_window();
  ASSERT_NE(probe, nullptr);
  auto window = wait_for_window_of(*probe);
  ASSERT_TRUE(window);
  EXPECT_TRUE(x11().answers_ping(*window, default_timeout));

  // A stopped process keeps its connection and its window, so the window still exists and only the
  // missing answer gives the program away.
  ASSERT_EQ(kill(probe->pid(), SIGSTOP), 0);
  // This wait is meant to run out, so it has a short limit of its own.
  EXPECT_FALSE(x11().answers_ping(*window, 2s)) << "a stopped program answered";
  ASSERT_EQ(kill(probe->pid(), SIGCONT), 0);
  // The ping sent while it was stopped is answered too; each answer names its own.
  EXPECT_TRUE(x11().answers_ping(*window, default_timeout));
}

}  // namespace
}  // namespace tovrel::e2e
