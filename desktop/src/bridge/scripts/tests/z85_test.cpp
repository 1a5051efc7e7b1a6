/*
 * Checks the Z85 encoder on whole and partial groups, and the length, alphabet and freshness of
 * generated invoke keys.
 */
#include "bridge/scripts/z85.hpp"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string_view>

#include "bridge/scripts/invoke_key.hpp"

namespace tovrel::bridge {
namespace {

constexpr std::string_view z85_alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

TEST(Z85, EncodesWholeGroups) {
  const std::array<std::uint8_t, 8> hello{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
  EXPECT_EQ(z85_encode(hello), "HelloWorld");
  const std::array<std::uint8_t, 4> zeros{0, 0, 0, 0};
  EXPECT_EQ(z85_encode(zeros), "00000");
  // The largest group, 4294967295, has the base-85 digits 82, 23, 54, 12 and 0.
  const std::array<std::uint8_t, 4> ones{0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(z85_encode(ones), "%nSc0");
  EXPECT_EQ(z85_encode({}), "");
}

TEST(Z85, RefusesPartialGroups) {
  const std::array<std::uint8_t, 5> five{1, 2, 3, 4, 5};
  EXPECT_THROW(z85_encode(five), std::invalid_argument);
}

TEST(InvokeKey, IsTwentyZ85CharactersAndFreshEachTime) {
  const std::string first = generate_invoke_key();
  const std::string second = generate_invoke_key();
  for (const auto& key : {first, second}) {
    // Twenty characters are four groups of five, which stand for 16 bytes.
    EXPECT_EQ(key.size(), 20u);
    EXPECT_EQ(key.find_first_not_of(z85_alphabet), std::string::npos) << key;
    // The alphabet already rules these out; the check names the characters that would need
    // escaping inside a quoted script literal.
    EXPECT_EQ(key.find_first_of("\\'\""), std::string::npos) << key;
  }
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tovrel::bridge
