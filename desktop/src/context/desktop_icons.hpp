#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tovrel::context {

// One size of the application's icon as the PNG file that the desktop's icon
// theme is given. The bytes are compiled in and live as long as the program.
struct PngImage {
  std::uint32_t side = 0;
  std::span<const std::uint8_t> png;
};

// The default window icon's artwork at the sizes a Linux desktop picks a
// window's icon from, smallest first. The icon theme also gets 512 pixels
// and a scalable drawing; no window shows its icon that large, and every
// window keeps the images it is given for its whole life.
std::vector<PngImage> desktop_icon_sizes();

}  // namespace tovrel::context
