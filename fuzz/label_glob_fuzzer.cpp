// The label glob against the C library's fnmatch on label text: a pattern
// line, then a label line. The label must be one a window may carry and the
// pattern made of label characters and glob syntax, where both define the
// same matching.
//
// fnmatch gets the text with one byte per character, in the "C" locale: in
// a UTF-8 locale, glibc 2.36 also reports a match when the bytes match where
// the characters do not ("??" matches "日"), so it is no reference there.
#include <fnmatch.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/access/label_glob.hpp"
#include "bridge/name_rules.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "web/text_encoding.hpp"

namespace {

constexpr std::string_view label_extra_characters = "-/:_";

// Glob syntax besides label characters. The glob knows neither escapes
// (fnmatch runs with FNM_NOESCAPE) nor "[^...]", and "^" is not offered.
constexpr std::string_view glob_syntax = "*?[]!";

std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> characters;
  std::size_t at = 0;
  while (at < text.size()) {
    if (const auto code_point = tovrel::web::next_code_point(text, at)) characters.push_back(*code_point);
  }
  return characters;
}

bool is_label_pattern(std::string_view pattern) {
  // fnmatch reads "[:", "[=" and "[." inside a set as a character class,
  // an equivalence class or a collating symbol, which labels never need.
  for (const std::string_view class_opening : {"[:", "[=", "[."}) {
    if (pattern.find(class_opening) != std::string_view::npos) return false;
  }
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t start = at;
    if (!tovrel::web::next_code_point(pattern, at)) return false;
    const std::string_view character = pattern.substr(start, at - start);
    const bool syntax = character.size() == 1 && glob_syntax.find(character[0]) != std::string_view::npos;
    if (!syntax && !tovrel::bridge::is_alphanumeric_name(character, label_extra_characters)) return false;
  }
  return true;
}

// Each non-ASCII character becomes one byte from 0x80 up, in code point
// order, so that ranges compare the bytes as they would the code points.
class OneBytePerCharacter {
 public:
  bool learn(std::string_view text) {
    for (const char32_t c : code_points(text)) {
      if (c >= 0x80) bytes_.emplace(c, 0);
    }
    if (bytes_.size() > 0x80) return false;
    unsigned next = 0x80;
    for (auto& [code_point, byte] : bytes_) byte = static_cast<char>(next++);
    return true;
  }

  std::string write(std::string_view text) const {
    std::string out;
    for (const char32_t c : code_points(text)) out += c < 0x80 ? static_cast<char>(c) : bytes_.at(c);
    return out;
  }

 private:
  std::map<char32_t, char> bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const std::string_view pattern = input.take_line();
  const std::string_view label = input.rest();
  if (!tovrel::bridge::is_alphanumeric_name(label, label_extra_characters) || !is_label_pattern(pattern)) return 0;
  OneBytePerCharacter narrow;
  if (!narrow.learn(pattern) || !narrow.learn(label)) return 0;

  const bool glob = tovrel::bridge::label_glob_matches(pattern, label);
  const int reference = fnmatch(narrow.write(pattern).c_str(), narrow.write(label).c_str(), FNM_NOESCAPE);
  tovrel::fuzz::check(reference == 0 || reference == FNM_NOMATCH, "fnmatch reads the pattern", pattern);
  tovrel::fuzz::check(glob == (reference == 0), "the glob agrees with fnmatch",
                      std::string(pattern) + "\n" + std::string(label));
  return 0;
}
