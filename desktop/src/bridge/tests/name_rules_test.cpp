/*
 * Checks is_alphanumeric_name on UTF-8 names, with four extra characters allowed beside letters
 * and digits.
 */
#include "bridge/name_rules.hpp"

#include <gtest/gtest.h>

namespace tovrel::bridge {
namespace {

struct NameCase {
  const char* text;
  bool accepted;
  const char* why;
};

TEST(AlphanumericName, AcceptsLettersAndDigitsOfEveryScriptAndTheExtras) {
  // Non-ASCII names are given as raw UTF-8 bytes. The euro sign is well formed and refused for
  // being a symbol, while the last three rows are not valid UTF-8 at all. An empty name has no
  // character to refuse.
  const NameCase cases[] = {
      {"main", true, "plain ASCII"},
      {"", true, "empty"},
      {"main-created-0", true, "hyphen and digit"},
      {"a/b:c_d", true, "all four extras"},
      {"\xd0\xbe\xd0\xba\xd0\xbd\xd0\xbe", true, "Cyrillic letters"},
      {"\xe7\xaa\x97\xe5\x8f\xa3", true, "CJK ideographs"},
      {"\xd9\xa3", true, "Arabic-Indic digit three"},
      {"main window", false, "space"},
      {"main.window", false, "dot"},
      {"a\"b", false, "double quote"},
      {"\xe2\x82\xac", false, "euro sign is a symbol"},
      {"\xc0\xaf", false, "overlong encoding"},
      {"\xed\xa0\x80", false, "surrogate"},
      {"\xe7\xaa", false, "truncated sequence"},
  };
  for (const auto& c : cases) EXPECT_EQ(is_alphanumeric_name(c.text, "-/:_"), c.accepted) << c.why;
}

}  // namespace
}  // namespace tovrel::bridge
