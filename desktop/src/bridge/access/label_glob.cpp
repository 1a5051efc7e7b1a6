#include "bridge/access/label_glob.hpp"

#include <cstddef>
#include <optional>

namespace tovrel::bridge {
namespace {

struct BracketSet {
  std::string_view members;  // between the brackets, after a leading "!"
  bool negated = false;
  std::size_t end = 0;  // index just past the closing "]"

  bool contains(char c) const {
    bool found = false;
    for (std::size_t i = 0; i < members.size() && !found; ++i) {
      const bool is_range = i + 2 < members.size() && members[i + 1] == '-';
      if (is_range) {
        found = members[i] <= c && c <= members[i + 2];
        i += 2;
      } else {
        found = members[i] == c;
      }
    }
    return found != negated;
  }
};

// Reads the set that opens at pattern[open], or nothing when it is never closed.
std::optional<BracketSet> read_bracket_set(std::string_view pattern, std::size_t open) {
  std::size_t first = open + 1;
  const bool negated = first < pattern.size() && pattern[first] == '!';
  if (negated) ++first;
  // The first member may be "]" itself, so the search for the end starts after it.
  const std::size_t close = pattern.find(']', first + 1);
  if (first >= pattern.size() || close == std::string_view::npos) return std::nullopt;
  return BracketSet{pattern.substr(first, close - first), negated, close + 1};
}

}  // namespace

bool label_glob_matches(std::string_view pattern, std::string_view label) {
  std::size_t p = 0;
  std::size_t t = 0;
  // Where to resume after the last "*": one character further into the label
  // each time the rest of the pattern fails. Every other element consumes
  // exactly one character, which makes this single backtracking point enough.
  std::optional<std::size_t> star_resume_pattern;
  std::size_t star_resume_label = 0;

  while (t < label.size()) {
    if (p < pattern.size()) {
      const char element = pattern[p];
      if (element == '*') {
        star_resume_pattern = ++p;
        star_resume_label = t;
        continue;
      }
      if (element == '?') {
        ++p;
        ++t;
        continue;
      }
      const auto set = element == '[' ? read_bracket_set(pattern, p) : std::nullopt;
      if (set ? set->contains(label[t]) : element == label[t]) {
        p = set ? set->end : p + 1;
        ++t;
        continue;
      }
    }
    if (!star_resume_pattern) return false;
    p = *star_resume_pattern;
    t = ++star_resume_label;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace tovrel::bridge
