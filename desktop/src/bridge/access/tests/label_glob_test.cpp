#include "bridge/access/label_glob.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tovrel::bridge {
namespace {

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
};

TEST(LabelGlob, MatchesWholeLabels) {
  for (const auto& [pattern, label, matches, why] : glob_cases) {
    EXPECT_EQ(label_glob_matches(pattern, label), matches) << why << ": " << pattern << " vs " << label;
  }
}

}  // namespace
}  // namespace tovrel::bridge
