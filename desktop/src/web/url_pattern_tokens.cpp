/*
 * Cuts a pattern into tokens from left to right, one for each step, and closes the list with an
 * End token at the input's length. Both policies share this scan and differ only in refuse(),
 * which either stops with an error or records an InvalidChar and goes on. Token values are copies,
 * while their offsets point back into the input.
 */
#include "web/url_pattern_tokens.hpp"

#include <algorithm>
#include <cstdint>

#include "base/ascii.hpp"

namespace tovrel::web::url_pattern {
namespace {

// The length of the UTF-8 sequence a lead byte starts; a stray byte counts as one.
std::size_t code_point_length(std::string_view input, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(input[at]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // Clipped so that a sequence cut off by the end of the input is not read past it.
  return std::min(length, input.size() - at);
}

// Names follow identifier rules; every non-ASCII character is taken as a
// letter, which is looser than Unicode's identifier classes but only ever
// accepts patterns, never widens what an accepted pattern matches.
bool starts_name(char c) { return is_ascii_alpha(c) || c == '$' || c == '_' || static_cast<std::uint8_t>(c) >= 0x80; }
// Digits may follow but not lead, so ":v2" is a name and the ":" of ":8080" is not.
bool continues_name(char c) { return starts_name(c) || is_ascii_digit(c); }

class Tokenizer {
 public:
  Tokenizer(std::string_view input, TokenizePolicy policy) : input_(input), policy_(policy) {}

  Result<std::vector<Token>> run() {
    while (position_ < input_.size() && error_.empty()) step();
    if (!error_.empty()) return Error{error_};
    tokens_.push_back({TokenType::End, input_.size(), ""});
    return std::move(tokens_);
  }

 private:
  void step() {
    const char c = input_[position_];
    const std::size_t length = code_point_length(input_, position_);
    switch (c) {
      case '*': return add(TokenType::Asterisk, position_, 1);
      case '+':
      case '?': return add(TokenType::OtherModifier, position_, 1);
      case '{': return add(TokenType::Open, position_, 1);
      case '}': return add(TokenType::Close, position_, 1);
      case '\\':
        // Checked first because add_escaped() reads the byte after the backslash.
        if (position_ + 1 == input_.size()) return refuse("a pattern may not end with \"\\\"", length);
        return add_escaped();
      case ':': return add_name();
      case '(': return refuse("regular-expression groups are not supported in URL patterns", length);
      default: return add(TokenType::Char, position_, length);
    }
  }

  void add(TokenType type, std::size_t value_start, std::size_t value_length) {
    // The offset is that of the marker, not of the value: ":id" at byte 4 gives index 4 and value
    // "id", and scanning resumes at 7.
    tokens_.push_back({type, position_, std::string(input_.substr(value_start, value_length))});
    position_ = value_start + value_length;
  }

  void add_escaped() {
    const std::size_t escaped = position_ + 1;
    add(TokenType::EscapedChar, escaped, code_point_length(input_, escaped));
  }

  void add_name() {
    std::size_t end = position_ + 1;
    while (end < input_.size() && (end == position_ + 1 ? starts_name(input_[end]) : continues_name(input_[end]))) {
      ++end;
    }
    if (end == position_ + 1) return refuse("a \":\" in a URL pattern must start a group name", 1);
    add(TokenType::Name, position_ + 1, end - position_ - 1);
  }

  void refuse(std::string message, std::size_t length) {
    // Here position_ stays put, so only a non-empty message ends the loop in run(); the lenient
    // path advances past the character instead.
    if (policy_ == TokenizePolicy::Strict) {
      error_ = std::move(message);
      return;
    }
    add(TokenType::InvalidChar, position_, length);
  }

  std::string_view input_;
  TokenizePolicy policy_;
  std::size_t position_ = 0;
  std::vector<Token> tokens_;
  std::string error_;
};

}  // namespace

Result<std::vector<Token>> tokenize(std::string_view input, TokenizePolicy policy) {
  return Tokenizer(input, policy).run();
}

}  // namespace tovrel::web::url_pattern
