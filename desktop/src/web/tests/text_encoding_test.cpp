/*
 * Checks percent decoding and UTF-8 handling on malformed as well as good input. Two tests run
 * DecodingCase tables through percent_decode, to_valid_utf8 and is_valid_utf8; the third reads one
 * mixed string with next_code_point until its position reaches the end.
 */
#include "web/text_encoding.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrel::web {
namespace {

using namespace std::string_literals;

// Input and expected are std::string rather than C strings because a row may hold a NUL byte, as
// the result of "%00" does; the s suffix there keeps its length of one.
struct DecodingCase {
  std::string input;
  std::string expected;
  const char* reason;
};

TEST(PercentDecode, DecodesOnlyWellFormedEscapes) {
  const DecodingCase cases[] = {
      {"%69ndex.html", "index.html", "an escaped letter"},
      {"%2f%2F", "//", "both cases of hex digits"},
      {"%C3%A9", "\xC3\xA9", "bytes of a multi-byte character"},
      {"%00", "\0"s, "a NUL byte is still a byte"},
      {"100%", "100%", "a trailing percent sign"},
      {"%4", "%4", "only one digit before the end"},
      {"%zz1", "%zz1", "no hex digits"},
      {"%%41", "%A", "a percent sign before an escape"},
      {"a+b c", "a+b c", "plus and space are not escapes"},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode(c.input), c.expected) << c.reason;
}

TEST(ToValidUtf8, ReplacesEachMaximalIllFormedSubpartAndOnlyValidTextIsLeftAlone) {
  // U+FFFD in UTF-8. It replaces an ill-formed piece, not each bad byte: E2 82 gives one, but C0
  // AF gives two because C0 cannot start a sequence.
  const std::string fffd = "\xEF\xBF\xBD";
  const DecodingCase cases[] = {
      {"plain ascii", "plain ascii", "ASCII stays"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "two, three and four bytes"},
      {"a\x80z", "a" + fffd + "z", "a lone continuation byte"},
      {"\xE2\x82", fffd, "a truncated sequence at the end is one replacement"},
      {"\xE2\x82z", fffd + "z", "a truncated sequence before ASCII"},
      {"\xF0\x9F\x98z", fffd + "z", "three bytes of a four-byte sequence"},
      {"\xC0\xAF", fffd + fffd, "an overlong two-byte form"},
      {"\xE0\x80\xAF", fffd + fffd + fffd, "an overlong three-byte form"},
      {"\xED\xA0\x80", fffd + fffd + fffd, "an encoded surrogate"},
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd, "a code point above U+10FFFF"},
      {"\xF5\xFF\xFE", fffd + fffd + fffd, "bytes that never start a sequence"},
      {"\xE2\xE2\x82\xAC", fffd + "\xE2\x82\xAC", "a broken sequence does not swallow the next"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_valid_utf8(c.input), c.expected) << c.reason;
    // What needs no replacement is exactly what counts as valid.
    EXPECT_EQ(is_valid_utf8(c.input), c.input == c.expected) << c.reason;
  }
}

TEST(NextCodePoint, ReadsCharactersAndSkipsIllFormedSubpartsWhole) {
  // The five reads move the position from 0 to 1, 3, 5, 6 and 10. E2 82 is cut short by z, so it
  // yields nullopt and z is still read.
  const std::string text = "a\xC3\xA9\xE2\x82z\xF0\x9F\x98\x80";
  std::size_t at = 0;
  std::vector<std::optional<char32_t>> read;
  while (at < text.size()) read.push_back(next_code_point(text, at));
  const std::vector<std::optional<char32_t>> expected = {U'a', U'\u00E9', std::nullopt, U'z', U'\U0001F600'};
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace tovrel::web
