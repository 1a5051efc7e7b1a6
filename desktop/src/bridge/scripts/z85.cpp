/*
 * Encodes each group of four bytes as one big-endian number written in five base-85 digits.
 */
#include "bridge/scripts/z85.hpp"

#include <stdexcept>
#include <string_view>

namespace tovrel::bridge {
namespace {

constexpr std::string_view alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
static_assert(alphabet.size() == 85);

}  // namespace

std::string z85_encode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 4 != 0) throw std::invalid_argument("Z85 input length must be a multiple of 4");
  std::string encoded;
  encoded.reserve(bytes.size() / 4 * 5);
  for (std::size_t group = 0; group < bytes.size(); group += 4) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | bytes[group + i];
    char digits[5];
    // Division yields the lowest digit first, so the array is filled from the back. Five digits
    // are enough, since 85 to the fifth power is 4437053125, above 2 to the 32nd.
    for (std::size_t i = 5; i-- > 0;) {
      digits[i] = alphabet[value % 85];
      value /= 85;
    }
    encoded.append(digits, 5);
  }
  return encoded;
}

}  // namespace tovrel::bridge
