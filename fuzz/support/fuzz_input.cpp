/*
 * Consumes the input by shortening one view from the front; returned fields point into the
 * caller's bytes.
 */
#include "support/fuzz_input.hpp"

namespace tovrel::fuzz {

std::string_view FuzzInput::take_until(char separator) {
  const std::size_t end = rest_.find(separator);
  const std::string_view field = rest_.substr(0, end);
  // Without a separator, npos + 1 would wrap to 0 and consume nothing.
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  return field;
}

std::uint8_t FuzzInput::take_byte() {
  if (rest_.empty()) return 0;
  const auto byte = static_cast<std::uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return byte;
}

}  // namespace tovrel::fuzz
