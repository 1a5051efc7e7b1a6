#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tovrel::fuzz {

// A fuzz input read as text fields, front to back; the seed corpus files
// are written in the same layout, so they stay readable.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  // The text up to the next separator, which is dropped, or all that is left.
  std::string_view take_until(char separator);
  std::string_view take_line() { return take_until('\n'); }
  // One byte as a small number, 0 once the input is used up.
  std::uint8_t take_byte();
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace tovrel::fuzz
