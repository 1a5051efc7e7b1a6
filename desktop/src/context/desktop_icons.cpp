/*
 * Pairs each embedded PNG with its side in pixels, in ascending order; the spans refer to the
 * compiled-in bytes without copying.
 */
#include "context/desktop_icons.hpp"

#include "context/embedded_data.hpp"

namespace tovrel::context {

std::vector<PngImage> desktop_icon_sizes() {
  return {
      {16, embedded::icon_16_png()},   {24, embedded::icon_24_png()}, {32, embedded::icon_32_png()},
      {48, embedded::icon_48_png()},   {64, embedded::icon_64_png()}, {128, embedded::icon_128_png()},
      {256, embedded::icon_256_png()},
  };
}

}  // namespace tovrel::context
