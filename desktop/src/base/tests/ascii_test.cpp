/*
 * Pins down the ASCII helpers with tables of edge cases. The first test runs each character
 * through the classifiers, the lowering and the hex conversions; the second covers whole texts:
 * lowering, comparing without case, and trimming by a given set. Each table row carries a reason
 * that is printed when its check fails, so a new case needs only a new row.
 */
#include "base/ascii.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovrel {
namespace {

// Each row is one character at the edge of a class, with everything the
// vocabulary says of it. The bytes above 0x7F are Latin-1 letters, which a
// locale-aware classifier would call letters and lower.
TEST(Ascii, CharacterClassesLowerCaseAndHexValue) {
  struct Case {
    char c;
    bool digit;
    bool alpha;
    bool hex;
    bool printable;
    char lower;
    // Empty means no hex digit, which differs from 0, the value of '0'.
    std::optional<std::uint8_t> hex_value;
    const char* reason;
  };
  // The two high bytes must fail whether char is signed or not: 0xC9 is -55 or 201, and both lie
  // outside the printable range of 32 to 126.
  const Case cases[] = {
      {'/', false, false, false, true, '/', std::nullopt, "just below the digits"},
      {'0', true, false, true, true, '0', 0, "first digit"},
      {'9', true, false, true, true, '9', 9, "last digit"},
      {':', false, false, false, true, ':', std::nullopt, "just above the digits"},
      {'@', false, false, false, true, '@', std::nullopt, "just below the capitals"},
      {'A', false, true, true, true, 'a', 10, "first capital"},
      {'F', false, true, true, true, 'f', 15, "last capital hex digit"},
      {'G', false, true, false, true, 'g', std::nullopt, "first capital past hex"},
      {'Z', false, true, false, true, 'z', std::nullopt, "last capital"},
      {'[', false, false, false, true, '[', std::nullopt, "just above the capitals"},
      {'`', false, false, false, true, '`', std::nullopt, "just below the small letters"},
      {'a', false, true, true, true, 'a', 10, "first small letter"},
      {'f', false, true, true, true, 'f', 15, "last small hex digit"},
      {'g', false, true, false, true, 'g', std::nullopt, "first small letter past hex"},
      {'z', false, true, false, true, 'z', std::nullopt, "last small letter"},
      {'{', false, false, false, true, '{', std::nullopt, "just above the small letters"},
      {' ', false, false, false, true, ' ', std::nullopt, "space prints"},
      {'~', false, false, false, true, '~', std::nullopt, "tilde is the last that prints"},
      {'\x7F', false, false, false, false, '\x7F', std::nullopt, "DEL does not print"},
      {'\t', false, false, false, false, '\t', std::nullopt, "tab is a control"},
      {'\0', false, false, false, false, '\0', std::nullopt, "NUL"},
      {'\xC9', false, false, false, false, '\xC9', std::nullopt, "Latin-1 capital E acute stays"},
      {'\xFF', false, false, false, false, '\xFF', std::nullopt, "top byte, -1 as a signed char"},
  };
  for (const auto& row : cases) {
    // Adds the row's reason to any failure below it in this pass of the loop, since the character
    // itself may not print.
    SCOPED_TRACE(row.reason);
    EXPECT_EQ(is_ascii_digit(row.c), row.digit);
    EXPECT_EQ(is_ascii_alpha(row.c), row.alpha);
    EXPECT_EQ(is_ascii_alphanumeric(row.c), row.alpha || row.digit);
    // The table has no column for case, so it is derived: a letter that lowering changes is a
    // capital. 'A' lowers to 'a' and counts as upper, 'a' stays and counts as lower, and '[' is
    // ruled out by alpha.
    EXPECT_EQ(is_ascii_upper_alpha(row.c), row.alpha && row.lower != row.c);
    EXPECT_EQ(is_ascii_lower_alpha(row.c), row.alpha && row.lower == row.c);
    EXPECT_EQ(is_ascii_hex_digit(row.c), row.hex);
    EXPECT_EQ(is_ascii_printable(row.c), row.printable);
    EXPECT_EQ(to_ascii_lower(row.c), row.lower);
    EXPECT_EQ(hex_digit_value(row.c), row.hex_value);
    // Tests whether a value is present, not whether it is nonzero, so '0' is checked too. Small
    // letters are left out because the way back gives capitals: 'a' has the value 10, which is
    // written as 'A'.
    if (row.hex_value && !is_ascii_lower_alpha(row.c)) {
      EXPECT_EQ(upper_hex_digit(*row.hex_value), row.c);
    }
  }
}

TEST(Ascii, TextLowersComparesAndTrims) {
  // The bytes above 0x7F are the UTF-8 for a capital and a small e acute. Both pass through
  // unchanged, so lowering cannot break a multi-byte character.
  EXPECT_EQ(to_ascii_lower("Content-TYPE \xC3\x89t\xC3\xA9"), "content-type \xC3\x89t\xC3\xA9");

  struct Comparison {
    std::string_view a;
    std::string_view b;
    bool equal;
    const char* reason;
  };
  // The punctuation rows catch a comparison that merely ignores bit 0x20: '[' is 0x5B and '{' is
  // 0x7B, so such a shortcut would call them equal.
  const Comparison comparisons[] = {
      {"Content-Type", "content-type", true, "letters of either case"},
      {"ATTACHMENT", "attachment", true, "all capitals"},
      {"attachment", "attachments", false, "a prefix is not equal"},
      {"attachments", "attachment", false, "nor the longer text"},
      {"", "", true, "empty texts"},
      {"\xC9", "\xE9", false, "Latin-1 letters are not folded"},
      {"[", "{", false, "punctuation 32 apart is no case pair"},
      {"@", "`", false, "nor are these"},
  };
  for (const auto& row : comparisons) {
    EXPECT_EQ(equals_ignoring_ascii_case(row.a, row.b), row.equal) << row.reason;
  }

  struct Trim {
    std::string_view text;
    std::string_view set;
    std::string_view trimmed;
    const char* reason;
  };
  // The last row gives its length because a view made from the bare literal would end at the
  // leading NUL. Of its 6 bytes the first kept is at index 3 and the last at 4, so 4 - 3 + 1 = 2
  // bytes remain. Text made up only of set members finds no first index and comes back empty
  // before that sum is done.
  const Trim trims[] = {
      {" \t attachment \r\n", http_whitespace, "attachment", "HTTP white space at both ends"},
      {"a b", http_whitespace, "a b", "inner space stays"},
      {" \t\r\n", http_whitespace, "", "nothing but white space"},
      {"", http_whitespace, "", "empty text"},
      {"\fhtml", http_whitespace, "\fhtml", "form feed is no HTTP white space"},
      {"\fhtml\f", ascii_whitespace, "html", "but ASCII white space"},
      {"\vx", ascii_whitespace, "\vx", "vertical tab is neither"},
      {std::string_view("\0\x1F x\x7F ", 6), c0_control_or_space, "x\x7F", "controls and space, not DEL"},
  };
  for (const auto& row : trims) EXPECT_EQ(trim(row.text, row.set), row.trimmed) << row.reason;
}

}  // namespace
}  // namespace tovrel
