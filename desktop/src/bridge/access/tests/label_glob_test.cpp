/*
 * Checks label_glob_matches against a table of patterns, labels and expected results. One test
 * walks the table, so a new case is a new row and needs no new test code. The first rows use ASCII
 * text for anchoring, stars, question marks and bracket sets; the later ones show that matching
 * counts code points, not bytes.
 */
#include "bridge/access/label_glob.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tovrel::bridge {
namespace {

// Pattern and label have the same type, so a row with the two swapped still compiles and tests
// something else.
struct GlobCase {
  std::string_view pattern;
  std::string_view label;
  bool matches;
  std::string_view why;
};

constexpr GlobCase glob_cases[] = {
    {"main", "main", true, "plain text matches itself"},
    {"main", "Main", false, "case-sensitive"},
    {"main", "main2", false, "the whole label must match"},
    {"main", "xmain", false, "anchored at the start as well"},
    {"*", "", true, "a star matches the empty label"},
    {"*", "any/label:with_parts", true, "a star crosses slashes and colons"},
    {"main*", "main", true, "a trailing star may match nothing"},
    {"main-*", "main-settings", true, "prefix then star"},
    {"*-view", "main-view", true, "star then suffix"},
    {"*-view", "main-view-2", false, "the suffix must end the label"},
    {"a*b*c", "aXbYbZc", true, "several stars backtrack"},
    {"a*b*c", "aXbYcZ", false, "several stars still anchor the end"},
    {"?", "", false, "a question mark needs one character"},
    {"?", "m", true, "a question mark takes exactly one"},
    {"ma??", "main", true, "two question marks"},
    {"ma??", "mai", false, "too short for two question marks"},
    {"win[0-9]", "win7", true, "a range"},
    {"win[0-9]", "winx", false, "outside the range"},
    {"win[!0-9]", "winx", true, "a negated range"},
    {"win[!0-9]", "win7", false, "inside a negated range"},
    {"[abc]x", "bx", true, "a listed member"},
    {"[]a]", "]", true, "a closing bracket first is a member"},
    {"[a-]", "-", true, "a trailing dash stands for itself"},
    {"[main", "[main", true, "an unclosed bracket is literal"},
    {"[main", "main", false, "an unclosed bracket still needs its bracket"},
    {"*[0-9]", "main-12", true, "a star before a set"},
    {"", "", true, "the empty pattern matches the empty label"},
    {"", "main", false, "the empty pattern matches nothing else"},
    {"m?in", "mäin", true, "a question mark takes a two-byte character whole"},
    {"m??in", "mäin", false, "two question marks need two characters"},
    {"?", "日", true, "a three-byte character is one character"},
    {"?", "𐐀", true, "a four-byte character is one character"},
    {"?ab", "äab", true, "a question mark leaves the next character whole"},
    {"*??", "ä", false, "a star gives back whole characters only"},
    {"*ä", "mä", true, "a star before a non-ASCII character"},
    {"ma*", "mäx", false, "a differs from ä"},
    {"[äöü]x", "öx", true, "a set of two-byte members"},
    {"[!a]", "ä", true, "a negated set takes a whole character"},
    {"[a-z]", "ä", false, "a range compares code points"},
    {"[à-ÿ]", "é", true, "a range of non-ASCII code points"},
    {"[à-ÿ]", "Ā", false, "just past a non-ASCII range"},
};

TEST(LabelGlob, MatchesWholeLabels) {
  for (const auto& [pattern, label, matches, why] : glob_cases) {
    // EXPECT_EQ records a failure and goes on, so one run shows every failing row; the message
    // names the row because all of them fail at this same place.
    EXPECT_EQ(label_glob_matches(pattern, label), matches) << why << ": " << pattern << " vs " << label;
  }
}

}  // namespace
}  // namespace tovrel::bridge
