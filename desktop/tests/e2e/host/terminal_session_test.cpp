// The shell session's own cases: commands, the keys that steer them, the window's size
// and the clipboard.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "harness/case_name.hpp"
#include "harness/process_tree.hpp"
#include "host/terminal_session_fixture.hpp"

namespace tovrel::e2e {
namespace {

TEST_F(TerminalSessionTest, EchoRunsInTheShell) {
  ASSERT_TRUE(run("echo typed in the window > echoed"));
  EXPECT_EQ(file_written("echoed"), "typed in the window\n");
}

TEST_F(TerminalSessionTest, CtrlCEndsARunningCommandAndTheShellGoesOn) {
  ASSERT_TRUE(run("sleep 100"));
  std::optional<pid_t> sleeper;
  ASSERT_TRUE(wait_until(
      [&] {
        const auto found = descendants_named(terminal_server().pid(), "sleep");
        if (!found.empty()) sleeper = found.front();
        return sleeper.has_value();
      },
      default_timeout))
      << "sleep did not start";

  ASSERT_TRUE(input().send_keys(window(), "ctrl+c"));
  // Well before the hundred seconds are up.
  EXPECT_TRUE(wait_until([&] { return !process_name(*sleeper); }, default_timeout)) << "sleep is still running";
  ASSERT_TRUE(run("echo back at the prompt > after"));
  EXPECT_EQ(file_written("after"), "back at the prompt\n");
}

TEST_F(TerminalSessionTest, CtrlWErasesTheWordBeforeTheCursor) {
  ASSERT_TRUE(input().type_text(window(), "echo kept wrong"));
  ASSERT_TRUE(input().send_keys(window(), "ctrl+w"));
  ASSERT_TRUE(run("right > erased"));
  EXPECT_EQ(file_written("erased"), "kept right\n");
}

TEST_F(TerminalSessionTest, CtrlDEndsTheShellAndReturnStartsANewOne) {
  ASSERT_TRUE(input().send_keys(window(), "ctrl+d"));
  EXPECT_TRUE(wait_for_server_log("session 1: /bin/bash ended with status 0"));
  EXPECT_TRUE(host().running());

  ASSERT_TRUE(input().send_keys(window(), "Return"));
  ASSERT_TRUE(wait_for_server_log("session 2: started /bin/bash"));
  ASSERT_TRUE(wait_for_prompts(2));
  ASSERT_TRUE(run("echo in the new shell > renewed"));
  EXPECT_EQ(file_written("renewed"), "in the new shell\n");
}

TEST_F(TerminalSessionTest, FullScreenGivesTheShellMoreRowsAndColumns) {
  const auto before = shell_size("before");
  ASSERT_TRUE(before);
  ASSERT_TRUE(input().send_keys(window(), "F11"));
  ASSERT_TRUE(wait_for_full_screen()) << "the window did not go full screen";

  // The new size travels from the page to the server after the window has grown, so
  // the shell may still see the old one for a moment.
  std::optional<std::pair<int, int>> after;
  for (int attempt = 0; attempt < 20 && (!after || after == before); ++attempt) {
    after = shell_size("after-" + std::to_string(attempt));
  }
  ASSERT_TRUE(after);
  EXPECT_GT(after->first, before->first) << "rows";
  EXPECT_GT(after->second, before->second) << "columns";
}

struct ClipboardRoute {
  const char* name;
  UserAction copy;
  UserAction paste;
};

// The Edit menu's items in order, separators not counted: Undo, Redo, Cut, Copy, Paste.
constexpr unsigned edit_menu = 2;
const ClipboardRoute clipboard_routes[] = {
    {"MenuKeys", {.keys = "ctrl+shift+c"}, {.keys = "ctrl+shift+v"}},
    {"EditMenuItems", {.menu_item = MenuItemPosition{edit_menu, 3}}, {.menu_item = MenuItemPosition{edit_menu, 4}}},
};

// Test names and failure messages show a case by its name.
void PrintTo(const ClipboardRoute& route, std::ostream* out) { *out << route.name; }

class CopyingFromTheTerminal : public TerminalSessionTest, public ::testing::WithParamInterface<ClipboardRoute> {};

TEST_P(CopyingFromTheTerminal, CopiesASelectedWordToTheClipboardAndPastesItIntoTheShell) {
  const auto& route = GetParam();
  // A screen whose upper rows all start with the word, whatever the font's height.
  ASSERT_TRUE(run("clear; for row in 1 2 3 4 5 6 7 8 9 10 11 12; do echo copyme; done; echo shown > printed"));
  ASSERT_EQ(file_written("printed"), "shown\n");

  // The terminal puts a selection into the primary selection by itself, the way X
  // programs do, but the clipboard stays the user's until they copy.
  EXPECT_TRUE(wait_until(
      [&] {
        return input().double_click(window(), upper_rows) &&
               x11().selection_text("PRIMARY", selection_timeout) == "copyme";
      },
      default_timeout))
      << "the primary selection holds " << x11().selection_text("PRIMARY", selection_timeout).value_or("nothing");
  EXPECT_EQ(x11().selection_text("CLIPBOARD", selection_timeout), std::nullopt);

  ASSERT_TRUE(perform(route.copy));
  EXPECT_TRUE(
      wait_until([&] { return x11().selection_text("CLIPBOARD", selection_timeout) == "copyme"; }, default_timeout))
      << "the clipboard holds " << x11().selection_text("CLIPBOARD", selection_timeout).value_or("nothing");

  // A paste reaches the page later than keys typed after it may, so nothing is typed
  // after it: the shell's command takes the word's six bytes as they come.
  ASSERT_TRUE(run("stty -icanon; word=$(head -c 6); stty icanon; echo \"pasted $word\" > pasted"));
  ASSERT_TRUE(perform(route.paste));
  EXPECT_EQ(file_written("pasted"), "pasted copyme\n");
}

INSTANTIATE_TEST_SUITE_P(Routes, CopyingFromTheTerminal, ::testing::ValuesIn(clipboard_routes), CaseName());

}  // namespace
}  // namespace tovrel::e2e
