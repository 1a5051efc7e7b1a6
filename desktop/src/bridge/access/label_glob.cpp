#include "bridge/access/label_glob.hpp"

#include <cstddef>
#include <optional>

#include "web/text_encoding.hpp"

namespace tovrel::bridge {
namespace {

// One character of the text at a position: its bytes, and its code point, or
// nothing for an ill-formed sequence, which still counts as one character
// that matches only itself.
struct Character {
  std::string_view bytes;
  std::optional<char32_t> code_point;
};

Character character_at(std::string_view text, std::size_t at) {
  std::size_t end = at;
  const auto code_point = web::next_code_point(text, end);
  return {text.substr(at, end - at), code_point};
}

bool in_range(const Character& first, const Character& last, const Character& c) {
  return first.code_point && last.code_point && c.code_point && *first.code_point <= *c.code_point &&
         *c.code_point <= *last.code_point;
}

struct BracketSet {
  std::string_view members;  // between the brackets, after a leading "!"
  bool negated = false;
  std::size_t end = 0;  // index just past the closing "]"

  bool contains(const Character& c) const {
    bool found = false;
    for (std::size_t i = 0; i < members.size() && !found;) {
      const Character first = character_at(members, i);
      i += first.bytes.size();
      const bool is_range = i + 1 < members.size() && members[i] == '-';
      if (is_range) {
        const Character last = character_at(members, i + 1);
        i += 1 + last.bytes.size();
        found = in_range(first, last, c);
      } else {
        found = first.bytes == c.bytes;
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
  // The first member may be "]" itself, so the search for the end starts
  // after its first byte; no byte of a longer character is a "]".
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
      if (pattern[p] == '*') {
        star_resume_pattern = ++p;
        star_resume_label = t;
        continue;
      }
      const Character c = character_at(label, t);
      if (pattern[p] == '?') {
        ++p;
        t += c.bytes.size();
        continue;
      }
      if (const auto set = pattern[p] == '[' ? read_bracket_set(pattern, p) : std::nullopt) {
        if (set->contains(c)) {
          p = set->end;
          t += c.bytes.size();
          continue;
        }
      } else if (const Character literal = character_at(pattern, p); literal.bytes == c.bytes) {
        p += literal.bytes.size();
        t += c.bytes.size();
        continue;
      }
    }
    if (!star_resume_pattern) return false;
    p = *star_resume_pattern;
    star_resume_label += character_at(label, star_resume_label).bytes.size();
    t = star_resume_label;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace tovrel::bridge
