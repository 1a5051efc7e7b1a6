#include "bridge/name_rules.hpp"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <optional>

namespace tovrel::bridge {
namespace {

// glibc's C.UTF-8 locale carries the Unicode character classes, so this needs
// no Unicode library of its own; it is made once and never freed.
locale_t unicode_ctype() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Decodes one UTF-8 sequence at text[at], advancing at; nullopt when invalid.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto continuation = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((continuation & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (continuation & 0x3F);
  }
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(length);
  return value;
}

bool is_alphanumeric(char32_t code_point) {
  if (code_point < 0x80) {
    return (code_point >= '0' && code_point <= '9') || (code_point >= 'a' && code_point <= 'z') ||
           (code_point >= 'A' && code_point <= 'Z');
  }
  const locale_t locale = unicode_ctype();
  return locale != static_cast<locale_t>(nullptr) && iswalnum_l(static_cast<wint_t>(code_point), locale) != 0;
}

}  // namespace

bool is_alphanumeric_name(std::string_view utf8, std::string_view extra) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto code_point = next_code_point(utf8, at);
    if (!code_point) return false;
    const bool extra_char = *code_point < 0x80 && extra.find(static_cast<char>(*code_point)) != std::string_view::npos;
    if (!extra_char && !is_alphanumeric(*code_point)) return false;
  }
  return true;
}

}  // namespace tovrel::bridge
