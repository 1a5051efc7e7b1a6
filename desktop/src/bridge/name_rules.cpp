#include "bridge/name_rules.hpp"

#include <locale.h>
#include <wctype.h>

#include "base/ascii.hpp"
#include "web/text_encoding.hpp"

namespace tovrel::bridge {
namespace {

// glibc's C.UTF-8 locale carries the Unicode character classes, so this needs
// no Unicode library of its own; it is made once and never freed.
locale_t unicode_ctype() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

bool is_alphanumeric(char32_t code_point) {
  if (code_point < 0x80) return is_ascii_alphanumeric(static_cast<char>(code_point));
  const locale_t locale = unicode_ctype();
  return locale != static_cast<locale_t>(nullptr) && iswalnum_l(static_cast<wint_t>(code_point), locale) != 0;
}

}  // namespace

bool is_alphanumeric_name(std::string_view utf8, std::string_view extra) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto code_point = web::next_code_point(utf8, at);
    if (!code_point) return false;
    const bool extra_char = *code_point < 0x80 && extra.find(static_cast<char>(*code_point)) != std::string_view::npos;
    if (!extra_char && !is_alphanumeric(*code_point)) return false;
  }
  return true;
}

}  // namespace tovrel::bridge
