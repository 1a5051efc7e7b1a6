/*
 * Decodes UTF-8 one code point at a time and rebuilds text from the results. next_code_point takes
 * the length and first bits from the lead byte, adds six bits per continuation byte and then
 * rejects forbidden values. to_valid encodes each result again, so valid text comes out unchanged.
 */
#include "bridge/access/utf8.hpp"

#include <cstdint>

namespace tovrel::bridge::utf8 {
namespace {

struct SequenceStart {
  std::size_t continuation_bytes;
  char32_t initial_bits;
  char32_t smallest_value;  // anything below is an overlong form
};

// Continuation bytes and leads from 0xF8 up fit no mask. Leads such as 0xC0 or 0xF5 pass here and
// fail the later value check.
bool read_start(std::uint8_t lead, SequenceStart& start) {
  if ((lead & 0xE0) == 0xC0) {
    start = {1, lead & 0x1Fu, 0x80};
  } else if ((lead & 0xF0) == 0xE0) {
    start = {2, lead & 0x0Fu, 0x800};
  } else if ((lead & 0xF8) == 0xF0) {
    start = {3, lead & 0x07u, 0x10000};
  } else {
    return false;
  }
  return true;
}

void append(std::string& out, char32_t code_point) {
  const auto byte = [](char32_t bits) { return static_cast<char>(static_cast<std::uint8_t>(bits)); };
  if (code_point < 0x80) {
    out += byte(code_point);
  } else if (code_point < 0x800) {
    out += byte(0xC0 | (code_point >> 6));
    out += byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += byte(0xE0 | (code_point >> 12));
    out += byte(0x80 | ((code_point >> 6) & 0x3F));
    out += byte(0x80 | (code_point & 0x3F));
  } else {
    out += byte(0xF0 | (code_point >> 18));
    out += byte(0x80 | ((code_point >> 12) & 0x3F));
    out += byte(0x80 | ((code_point >> 6) & 0x3F));
    out += byte(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

// The caller must keep at below text.size(). For C3 A4 the lead gives 3, and (3 << 6) | 0x24 is
// 0xE4, "ä".
char32_t next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at++]);
  if (lead < 0x80) return lead;
  SequenceStart start{};
  if (!read_start(lead, start) || at + start.continuation_bytes > text.size()) return replacement_character;
  char32_t value = start.initial_bits;
  for (std::size_t i = 0; i < start.continuation_bytes; ++i) {
    const auto byte = static_cast<std::uint8_t>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return replacement_character;
    value = (value << 6) | (byte & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < start.smallest_value || value > 0x10FFFF || surrogate) return replacement_character;
  // Moved only after full success, so a byte that broke a sequence is read again as a possible
  // lead.
  at += start.continuation_bytes;
  return value;
}

std::string to_valid(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) append(out, next_code_point(text, at));
  return out;
}

}  // namespace tovrel::bridge::utf8
