#pragma once

#include <string>
#include <variant>

namespace tovrel::context {

// Why a piece of configuration text could not be read.
struct ParseError {
  std::string message;
  bool operator==(const ParseError&) const = default;
};

template <typename T>
using ParseResult = std::variant<T, ParseError>;

}  // namespace tovrel::context
