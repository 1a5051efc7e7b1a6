/*
 * Lowers a copy byte by byte with the header's char overload, so length and non-ASCII bytes stay.
 */
#include "base/ascii.hpp"

namespace tovrel {

std::string to_ascii_lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = to_ascii_lower(c);
  return lowered;
}

}  // namespace tovrel
