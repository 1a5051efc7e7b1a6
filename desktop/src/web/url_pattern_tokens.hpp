#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace tovrel::web::url_pattern {

enum class TokenType {
  Open,           // "{"
  Close,          // "}"
  Name,           // ":" and a name; value is the name
  Char,           // one literal character
  EscapedChar,    // "\" and a character; value is the character
  OtherModifier,  // "?" or "+"
  Asterisk,       // "*"
  InvalidChar,    // lenient tokenizing only: a character that cannot start a token
  End,
};

struct Token {
  TokenType type = TokenType::End;
  std::size_t index = 0;  // byte offset of the token in the input
  std::string value;
};

// Strict tokenizing refuses what cannot be a pattern; lenient tokenizing turns
// the offending character into an InvalidChar token, which lets a whole URL
// string be split into components before each component is checked strictly.
enum class TokenizePolicy { Strict, Lenient };

// Regular-expression groups, "(...)", are not part of the supported syntax: a
// strict tokenizer refuses them.
Result<std::vector<Token>> tokenize(std::string_view input, TokenizePolicy policy);

}  // namespace tovrel::web::url_pattern
