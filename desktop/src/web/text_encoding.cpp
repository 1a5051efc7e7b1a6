/*
 * Decodes percent escapes, and checks, repairs and reads UTF-8. The three UTF-8 functions all step
 * through their input by the length that measure_sequence returns, so they agree on where a
 * character or an ill-formed piece ends. That length is at least 1, which is what lets their loops
 * finish.
 */
#include "web/text_encoding.hpp"

#include <cstdint>
#include <optional>

#include "base/ascii.hpp"

namespace tovrel::web {
namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// What a lead byte promises: how many continuation bytes follow and the
// range the first of them must fall in. The narrowed ranges after E0, ED, F0
// and F4 exclude overlong forms, surrogates and code points past U+10FFFF.
struct LeadByte {
  int continuation_count = 0;
  std::uint8_t first_lower = 0x80;
  std::uint8_t first_upper = 0xBF;
};

std::optional<LeadByte> classify_lead_byte(std::uint8_t byte) {
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (byte >= 0xC2 && byte <= 0xDF) return LeadByte{1};
  if (byte == 0xE0) return LeadByte{2, 0xA0, 0xBF};
  if (byte == 0xED) return LeadByte{2, 0x80, 0x9F};
  // This range includes E0 and ED, so it must come after their own tests; otherwise both would get
  // the full 80 to BF range.
  if (byte >= 0xE1 && byte <= 0xEF) return LeadByte{2};
  if (byte == 0xF0) return LeadByte{3, 0x90, 0xBF};
  if (byte == 0xF4) return LeadByte{3, 0x80, 0x8F};
  if (byte >= 0xF1 && byte <= 0xF3) return LeadByte{3};
  return std::nullopt;
}

struct Sequence {
  std::size_t length = 1;
  bool valid = false;
};

// Measures the sequence starting at bytes[start]: either a whole valid
// character, or the maximal ill-formed prefix that one U+FFFD replaces.
Sequence measure_sequence(std::string_view bytes, std::size_t start) {
  const auto lead = static_cast<std::uint8_t>(bytes[start]);
  if (lead < 0x80) return {1, true};
  const auto shape = classify_lead_byte(lead);
  if (!shape) return {1, false};
  std::size_t index = start + 1;
  for (int seen = 0; seen < shape->continuation_count; ++seen, ++index) {
    const std::uint8_t lower = seen == 0 ? shape->first_lower : std::uint8_t{0x80};
    const std::uint8_t upper = seen == 0 ? shape->first_upper : std::uint8_t{0xBF};
    if (index >= bytes.size()) return {index - start, false};
    const auto byte = static_cast<std::uint8_t>(bytes[index]);
    // The offending byte is not counted, so the next sequence starts with it: E2 82 7A measures 2,
    // and "z" is then read by itself.
    if (byte < lower || byte > upper) return {index - start, false};
  }
  return {index - start, true};
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so "%4" at the end is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_digit_value(text[i + 1]);
      const auto low = hex_digit_value(text[i + 2]);
      if (high && low) {
        decoded.push_back(static_cast<char>(*high << 4 | *low));
        i += 2;
        continue;
      }
    }
    // After a failed escape only this one character is copied, so the second "%" of "%%41" can
    // still start an escape and the result is "%A".
    decoded.push_back(text[i]);
  }
  return decoded;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  // Only a first estimate: a single bad byte grows to the three bytes of U+FFFD.
  text.reserve(bytes.size());
  std::size_t index = 0;
  while (index < bytes.size()) {
    const Sequence sequence = measure_sequence(bytes, index);
    if (sequence.valid) {
      text.append(bytes.substr(index, sequence.length));
    } else {
      text.append(replacement_character);
    }
    index += sequence.length;
  }
  return text;
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t index = 0; index < bytes.size();) {
    const Sequence sequence = measure_sequence(bytes, index);
    if (!sequence.valid) return false;
    index += sequence.length;
  }
  return true;
}

std::optional<char32_t> next_code_point(std::string_view bytes, std::size_t& at) {
  // The caller must keep at below bytes.size(), since the lead byte is read without a check.
  const Sequence sequence = measure_sequence(bytes, at);
  const std::size_t start = at;
  // Moves on before the validity test, so a caller's loop gets past ill-formed input too.
  at += sequence.length;
  if (!sequence.valid) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(bytes[start]);
  if (sequence.length == 1) return lead;
  // Indexed by sequence length, 2 to 4. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9, all in
  // hex but the shift.
  static constexpr std::uint8_t lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t value = lead & lead_bits[sequence.length];
  for (std::size_t i = start + 1; i < at; ++i) value = (value << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3Fu);
  return value;
}

}  // namespace tovrel::web
