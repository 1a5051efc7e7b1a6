// What the keyboard does in the terminal: the keys terminal programs live on reach the
// shell as bytes, and a tap of Alt is the one way into the menu bar.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal_session_fixture.hpp"

namespace tovrel::e2e {
namespace {

struct KeyBytes {
  std::string keys;   // in xdotool's notation
  std::string bytes;  // that the shell reads, in hexadecimal
};

std::vector<KeyBytes> shell_keys() {
  std::vector<KeyBytes> keys;
  // Every plain Ctrl key with a letter: the control characters 01 to 1a.
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    constexpr char hex[] = "0123456789abcdef";
    const int code = letter - 'a' + 1;
    keys.push_back({std::string("ctrl+") + letter, {hex[code / 16], hex[code % 16]}});
  }
  keys.push_back({"ctrl+backslash", "1c"});
  // Programs such as mc and htop take F10; shells read Alt with a letter as Meta,
  // an escape first. The letters are the menu bar's mnemonics.
  keys.push_back({"F10", "1b5b32317e"});
  for (const char letter : std::string("tfevw")) {
    constexpr char hex[] = "0123456789abcdef";
    keys.push_back({std::string("alt+") + letter, std::string("1b") + hex[letter / 16] + hex[letter % 16]});
  }
  return keys;
}

TEST_F(TerminalSessionTest, PlainCtrlKeysF10AndAltWithALetterReachTheShell) {
  const auto keys = shell_keys();
  std::string typed;
  std::string expected;
  for (const auto& key : keys) {
    typed += (typed.empty() ? "" : " ") + key.keys;
    expected += key.bytes;
  }
  // In raw mode the terminal driver turns no key into a signal or an edit, so every
  // byte the page sends reaches the command as it is.
  ASSERT_TRUE(run("stty raw -echo; echo > ready; head -c " + std::to_string(expected.size() / 2) +
                  " | od -An -v -tx1 | tr -d ' \\n' > keys; echo >> keys; stty sane"));
  ASSERT_TRUE(file_written("ready"));
  ASSERT_TRUE(input().send_keys(window(), typed));
  EXPECT_EQ(file_written("keys"), expected + "\n");
  EXPECT_TRUE(x11().popups_of(host().pid()).empty()) << "a menu is open";
}

// The height of the menu bar's rows at the window's top, in pixels, or less.
constexpr unsigned menu_bar_height = 20;

TEST_F(TerminalSessionTest, AnAltTapOpensTheMenuBarWhichTheArrowsEnterAndEscapeWork) {
  const auto menu_open = [&] { return !x11().popups_of(host().pid()).empty(); };
  // The rows of the window the menu bar is drawn in.
  const auto menu_bar_rows = [&]() -> std::optional<std::vector<Rgb>> {
    const auto image = x11().capture(window());
    if (!image || image->height < menu_bar_height) return std::nullopt;
    const auto end = image->pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t{menu_bar_height} * image->width);
    return std::vector<Rgb>(image->pixels.begin(), end);
  };
  const auto idle_menu_bar = menu_bar_rows();
  ASSERT_TRUE(idle_menu_bar);

  // Escape closes the menu and the keys go to the shell again.
  ASSERT_TRUE(input().send_keys(window(), "alt"));
  ASSERT_TRUE(wait_until(menu_open, default_timeout)) << "no menu opened";
  ASSERT_TRUE(input().press_keys("Escape"));
  // The bar lets go of the keyboard as it leaves its active look; a user's next
  // key comes later than that.
  ASSERT_TRUE(wait_until([&] { return !menu_open() && menu_bar_rows() == idle_menu_bar; }, default_timeout))
      << "the menu bar stayed active";
  // A slow host hands the keyboard back to the page a moment after that, and
  // what is typed in that moment is lost, as with any menu of the toolkit; so
  // the line is typed again, what came of it cleared, until the shell has it.
  EXPECT_TRUE(wait_until(
      [&] {
        return input().send_keys(window(), "ctrl+u") && run("echo keys back > back") &&
               file_written("back", std::chrono::seconds(3)) == "keys back\n";
      },
      default_timeout))
      << "the keys did not come back to the shell";

  // The first menu opens with its first item selected; Right walks the bar to View,
  // whose second item is Full Screen.
  ASSERT_TRUE(input().send_keys(window(), "alt"));
  ASSERT_TRUE(wait_until(menu_open, default_timeout)) << "no menu opened";
  ASSERT_TRUE(input().press_keys("Right Right Right Down Return"));
  EXPECT_TRUE(wait_for_full_screen()) << "Full Screen did not run";
}

}  // namespace
}  // namespace tovrel::e2e
