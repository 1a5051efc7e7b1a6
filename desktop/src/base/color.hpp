/*
 * A colour of four 8-bit channels, all zero by default, alpha included.
 */
#pragma once

#include <cstdint>

namespace tovrel {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

}  // namespace tovrel
