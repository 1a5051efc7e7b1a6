/*
 * Reports a failed property on standard error, with its detail made printable, then aborts the
 * process.
 */
#include "support/fuzz_check.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tovrel::fuzz {
namespace {

std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash is escaped too, so a printed \x0A stands for a byte, not for four literal
    // characters.
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out += c;
    } else {
      // Four characters and the terminating null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

}  // namespace

void check(bool holds, std::string_view property, std::string_view detail) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(property.size()), property.data());
  if (!detail.empty()) std::fprintf(stderr, "  detail: %s\n", escaped(detail).c_str());
  std::abort();
}

}  // namespace tovrel::fuzz
