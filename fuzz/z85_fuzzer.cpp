// Z85 text of any bytes: five characters of the alphabet per four bytes, and
// decoding it, by a decoder written apart from the encoder, gives the bytes
// back. Any other length is refused with the documented exception.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/scripts/z85.hpp"
#include "support/fuzz_check.hpp"

namespace {

using tovrel::fuzz::check;

constexpr std::string_view z85_alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// Each group of five characters is a base-85 number, most significant digit first.
std::vector<std::uint8_t> z85_decode(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t group = 0; group + 5 <= text.size(); group += 5) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 5; ++i) value = value * 85 + z85_alphabet.find(text[group + i]);
    check(value <= 0xFFFFFFFF, "every group of five characters names four bytes", text.substr(group, 5));
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (size % 4 != 0) {
    bool refused = false;
    try {
      (void)tovrel::bridge::z85_encode(bytes);
    } catch (const std::invalid_argument&) {
      refused = true;
    }
    check(refused, "a length that is not a multiple of 4 is refused");
    return 0;
  }
  const std::string text = tovrel::bridge::z85_encode(bytes);
  check(text.size() == size / 4 * 5, "five characters for every four bytes", text);
  check(text.find_first_not_of(z85_alphabet) == std::string::npos, "only characters of the alphabet", text);
  check(z85_decode(text) == std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "decoding gives the bytes back",
        text);
  return 0;
}
