// The shell session's own keys, size and text, and copying by the menu.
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
  const auto screen = x11().screen();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(wait_until(
      [&] {
        const auto geometry = x11().geometry(window());
        return geometry && geometry->width == screen->width && geometry->height == screen->height;
      },
      default_timeout))
      << "the window did not go full screen";

  const auto after = shell_size_other_than(before, "after");
  ASSERT_TRUE(after);
  EXPECT_GT(after->first, before->first) << "rows";
  EXPECT_GT(after->second, before->second) << "columns";
}

TEST_F(TerminalSessionTest, AnEmojiAndAChineseCharacterTakeTwoCellsEachAsTheShellCountsThem) {
  // The terminal answers a request for its cursor's place (ESC [ 6 n) on the
  // shell's input, as "ESC [ row ; column R". Counted by Unicode 6, the emoji would
  // take one cell and the cursor stand at column 4.
  ASSERT_TRUE(
      run("printf '\\r\\U0001F600\\u4E2D'; IFS='[;' read -rs -d R -p $'\\e[6n' _ row column; "
          "echo \"$column\" > column"));
  EXPECT_EQ(file_written("column"), "5\n");
}

TEST_F(TerminalSessionTest, ShiftWithPageKeysAndHomeEndMovesThroughTheScrollbackAndTypesNothing) {
  // Four screens of one word each: a page up from the bottom lands in the second or
  // the third, the top of the scrollback is the first. The view is told by its
  // pixels, since a selection made to read it would move with the scrolling.
  ASSERT_TRUE(
      run("clear; for word in first older older newest; do yes $word | head -n $(tput lines); done; "
          "echo > printed"));
  ASSERT_TRUE(file_written("printed"));
  const auto bottom = upper_rows_once([](const auto&) { return true; });
  ASSERT_TRUE(bottom);
  // Sent to the shell, the keys would be escape sequences that the line editor
  // prints into the command line.
  ASSERT_TRUE(input().type_text(window(), "echo kept"));

  ASSERT_TRUE(input().send_keys(window(), "shift+Prior"));
  const auto page_up = upper_rows_once([&](const auto& shown) { return shown != *bottom; });
  EXPECT_TRUE(page_up) << "Shift+Page Up did not scroll";
  ASSERT_TRUE(input().send_keys(window(), "shift+Next"));
  EXPECT_TRUE(upper_rows_once([&](const auto& shown) { return shown == *bottom; })) << "Shift+Page Down";
  ASSERT_TRUE(input().send_keys(window(), "shift+Home"));
  EXPECT_TRUE(upper_rows_once([&](const auto& shown) { return shown != *bottom && shown != page_up; }))
      << "Shift+Home did not reach the top";
  ASSERT_TRUE(input().send_keys(window(), "shift+End"));
  EXPECT_TRUE(upper_rows_once([&](const auto& shown) { return shown == *bottom; })) << "Shift+End";

  ASSERT_TRUE(run(" intact > typed"));
  EXPECT_EQ(file_written("typed"), "kept intact\n");
}

TEST_F(TerminalSessionTest, CtrlPlusMinusAndZeroSizeTheTextAndAReloadKeepsTheSize) {
  const auto normal = shell_size("normal");
  ASSERT_TRUE(normal);
  ASSERT_TRUE(input().send_keys(window(), "ctrl+equal ctrl+equal ctrl+equal"));
  const auto larger = shell_size_other_than(normal, "larger");
  ASSERT_TRUE(larger);
  EXPECT_LT(larger->first, normal->first) << "rows";
  EXPECT_LT(larger->second, normal->second) << "columns";

  // The page keeps the size in its storage, and reads it when it loads again.
  ASSERT_TRUE(input().send_keys(window(), "ctrl+shift+r"));
  ASSERT_TRUE(wait_for_server_log("session 2: started /bin/bash"));
  ASSERT_TRUE(wait_for_prompts(2));
  EXPECT_EQ(shell_size("reloaded"), larger);

  ASSERT_TRUE(input().send_keys(window(), "ctrl+0"));
  EXPECT_EQ(shell_size_other_than(larger, "reset"), normal);
  ASSERT_TRUE(input().send_keys(window(), "ctrl+minus"));
  const auto smaller = shell_size_other_than(normal, "smaller");
  ASSERT_TRUE(smaller);
  EXPECT_GT(smaller->second, normal->second) << "columns";
}

// A session with a D-Bus session bus, through which GTK and the web engine find the
// accessibility bus, as a desktop session has one.
class TerminalUnderAScreenReader : public TerminalSessionTest {
 protected:
  Environment host_environment() override {
    auto* bus = launch("/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (bus == nullptr) return {};
    const auto address = first_line_of(*bus, default_timeout);
    if (!address) ADD_FAILURE() << "the session bus named no address";
    bus_ = {{"DBUS_SESSION_BUS_ADDRESS", address.value_or("")}};
    return bus_;
  }

  // Each text that a screen reader could read of the host's window now, as one line.
  std::vector<std::string> readable_texts() {
    auto* reader = launch(E2E_ACCESSIBLE_TEXT, {std::to_string(host().pid())}, bus_);
    if (reader == nullptr || reader->wait_for_exit(default_timeout) != ExitStatus::exited(0)) return {};
    return split_lines(reader->captured_stdout());
  }

 private:
  Environment bus_;
};

TEST_F(TerminalUnderAScreenReader, TheShellsTextIsReadable) {
  ASSERT_TRUE(run("printf 'for%s\\n' ' the reader'; echo > printed"));
  ASSERT_TRUE(file_written("printed"));
  // xterm.js draws its rows for the eye alone; the rows a reader gets are the ones
  // that screen-reader mode keeps in the document.
  std::vector<std::string> texts;
  EXPECT_TRUE(wait_until(
      [&] {
        texts = readable_texts();
        return std::ranges::find(texts, "for the reader") != texts.end();
      },
      default_timeout))
      << "readable: " << ::testing::PrintToString(texts);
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
  // after it: the shell's command takes the word's six bytes as they come. And it may
  // reach the page before keys typed ahead of it (see `run`), so it waits for the
  // command to run.
  ASSERT_TRUE(run("stty -icanon; echo > ready; word=$(head -c 6); stty icanon; echo \"pasted $word\" > pasted"));
  ASSERT_TRUE(file_written("ready"));
  ASSERT_TRUE(perform(route.paste));
  EXPECT_EQ(file_written("pasted"), "pasted copyme\n");
}

INSTANTIATE_TEST_SUITE_P(Routes, CopyingFromTheTerminal, ::testing::ValuesIn(clipboard_routes), CaseName());

}  // namespace
}  // namespace tovrel::e2e
