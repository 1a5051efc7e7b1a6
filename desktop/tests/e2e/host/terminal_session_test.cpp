// A real shell session in the host's window: the local web terminal's server runs bash
// in a pseudo-terminal, the host shows its page, and everything reaches the shell as X
// input would from a user's keyboard and mouse. What the shell did is read from files
// it wrote in the test's home, from its processes and from the server's log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "harness/process_tree.hpp"
#include "harness/wait.hpp"

namespace tovrel::e2e {
namespace {

// How long one question to a selection's owner may take.
constexpr std::chrono::seconds selection_timeout{5};
// A place in the window, below the menu bar, over the first columns of the terminal's
// upper rows.
constexpr WindowPoint upper_rows{20, 130};

class TerminalSessionTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    // With bracketed paste on, bash turns it off only once it has taken a line, so
    // a paste that reached the page before that came back would arrive wrapped in
    // the markers, and a command reading the pasted bytes would read those first.
    std::ofstream(std::filesystem::path(environment().at("HOME")) / ".inputrc") << "set enable-bracketed-paste off\n";
    // Each prompt adds a line to a file, so the test knows when the shell reads keys
    // itself: before its line editor starts, the pseudo-terminal is still in its
    // line mode, which turns a Ctrl+D into a byte that the editor then reads as
    // nothing special.
    terminal_server_ = launch(LOCAL_TERMINAL_SERVER, {"--port", "0"},
                              {{"SHELL", "/bin/bash"}, {"PROMPT_COMMAND", "echo >> ~/" + prompts_file}});
    ASSERT_NE(terminal_server_, nullptr);
    // The server names its address on its first line once it listens.
    const auto address = wait_for_value(
        [&]() -> std::optional<std::string> {
          const auto lines = split_lines(terminal_server_->captured_stdout());
          if (lines.empty()) return std::nullopt;
          return lines.front();
        },
        default_timeout);
    ASSERT_TRUE(address) << "the terminal server named no address";
    ASSERT_TRUE(launch_host({E2E_HOST, *address}));
    ASSERT_TRUE(wait_for_server_log("session 1: started /bin/bash")) << "the page opened no session";
    ASSERT_TRUE(wait_for_prompts(1)) << "the shell showed no prompt";
  }

  inline static const std::string prompts_file = ".prompts";

  // Whether the shells of this test have shown `count` prompts in all, in time.
  bool wait_for_prompts(std::size_t count) {
    const auto path = std::filesystem::path(environment().at("HOME")) / prompts_file;
    return wait_until(
        [&] {
          std::ifstream file(path, std::ios::binary);
          std::string line;
          std::size_t lines = 0;
          while (std::getline(file, line)) ++lines;
          return lines >= count;
        },
        default_timeout);
  }

  ChildProcess& terminal_server() { return *terminal_server_; }

  bool wait_for_server_log(const std::string& line) {
    return wait_until([&] { return terminal_server_->captured_stderr().find(line) != std::string::npos; },
                      default_timeout);
  }

  // Types `command` and Return into the terminal.
  bool run(const std::string& command) {
    return input().type_text(window(), command) && input().send_keys(window(), "Return");
  }

  // What the shell wrote into the file `name` of its home, its working directory, once
  // the file has a whole last line.
  std::optional<std::string> file_written(const std::string& name) {
    const auto path = std::filesystem::path(environment().at("HOME")) / name;
    return wait_for_value(
        [&]() -> std::optional<std::string> {
          std::ifstream file(path, std::ios::binary);
          if (!file) return std::nullopt;
          std::ostringstream text;
          text << file.rdbuf();
          if (text.str().empty() || text.str().back() != '\n') return std::nullopt;
          return text.str();
        },
        default_timeout);
  }

  // `stty size` as the shell sees it now, as rows and columns.
  std::optional<std::pair<int, int>> shell_size(const std::string& file) {
    if (!run("stty size > " + file)) return std::nullopt;
    const auto text = file_written(file);
    if (!text) return std::nullopt;
    std::istringstream numbers(*text);
    std::pair<int, int> size;
    if (!(numbers >> size.first >> size.second)) return std::nullopt;
    return size;
  }

 private:
  ChildProcess* terminal_server_ = nullptr;
};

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
