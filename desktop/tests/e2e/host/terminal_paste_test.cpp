// Pasting into the shell as a Linux user does: a middle click pastes the primary
// selection, what was last selected anywhere, and Ctrl+Shift+V the clipboard. The two
// hold different text here, each offered by a selection owner of its own.
#include <gtest/gtest.h>

#include <string>

#include "host/terminal_session_fixture.hpp"

namespace tovrel::e2e {
namespace {

constexpr const char* clipboard_text = "fromclip";
constexpr const char* primary_text = "fromprim";

class TerminalPasteTest : public TerminalSessionTest {
 protected:
  // Starts a command that writes the first eight bytes it reads into `file`, and
  // then, after a pause, the next one if any came, so that a second paste shows.
  // Returns once the command runs (see `run`).
  bool read_eight_bytes_into(const std::string& file) {
    return run("stty -icanon; echo > " + file + ".ready; word=$(head -c 8); read -r -t 2 -n 1 more; stty icanon; " +
               "echo \"$word[$more]\" > " + file) &&
           file_written(file + ".ready");
  }
};

TEST_F(TerminalPasteTest, AMiddleClickPastesThePrimarySelectionAndCtrlShiftVTheClipboard) {
  ASSERT_TRUE(offer_selection("CLIPBOARD", clipboard_text));
  ASSERT_TRUE(offer_selection("PRIMARY", primary_text));

  ASSERT_TRUE(read_eight_bytes_into("middle"));
  ASSERT_TRUE(input().click(window(), upper_rows, MouseButton::middle));
  EXPECT_EQ(file_written("middle"), std::string(primary_text) + "[]\n");

  ASSERT_TRUE(read_eight_bytes_into("keys"));
  ASSERT_TRUE(input().send_keys(window(), "ctrl+shift+v"));
  EXPECT_EQ(file_written("keys"), std::string(clipboard_text) + "[]\n");
}

// Some Wayland desktops keep no primary selection; the clipboard is not the answer.
TEST_F(TerminalPasteTest, WithoutAPrimarySelectionAMiddleClickPastesNothing) {
  ASSERT_TRUE(offer_selection("CLIPBOARD", clipboard_text));
  x11().take_selection("PRIMARY");

  ASSERT_TRUE(read_eight_bytes_into("pasted"));
  ASSERT_TRUE(input().click(window(), upper_rows, MouseButton::middle));
  ASSERT_TRUE(input().send_keys(window(), "ctrl+shift+v"));
  EXPECT_EQ(file_written("pasted"), std::string(clipboard_text) + "[]\n") << "the middle click pasted something";
}

}  // namespace
}  // namespace tovrel::e2e
