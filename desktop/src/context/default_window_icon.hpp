#pragma once

#include <cstdint>
#include <span>

namespace tovrel::context {

// Raw 8-bit RGBA pixels, row by row from the top left, four bytes a pixel.
// The pixels are borrowed and must outlive the image.
struct RgbaImage {
  std::span<const std::uint8_t> rgba;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The icon windows get when they have none of their own: 32 by 32 pixels
// compiled into the program.
RgbaImage default_window_icon();

}  // namespace tovrel::context
