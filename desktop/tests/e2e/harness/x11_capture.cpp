/*
 * Fetches a viewable window's pixels from the X server in one request, then unpacks each into
 * 8-bit red, green and blue using the masks of the window's own visual.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

#include "x11.hpp"

namespace tovrel::e2e {
namespace {

// One colour channel of a pixel as the visual packs it, scaled to 8 bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  // An empty mask would make the shift below as wide as the type, which is undefined, and the
  // division one by zero.
  if (mask == 0) return 0;
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  const unsigned long maximum = mask >> std::countr_zero(mask);
  // With mask 0xF800 the shift is 11 and the maximum 31, so 31 becomes 255 and 16 becomes 131,
  // rounded down.
  return static_cast<std::uint8_t>(value * 255 / maximum);
}

}  // namespace

std::optional<WindowImage> X11Session::capture(WindowId window) const {
  XWindowAttributes attributes{};
  // XGetImage fails with BadMatch on a window that is not viewable.
  if (XGetWindowAttributes(display_.get(), window, &attributes) == 0 || attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  XImage* image = XGetImage(display_.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  WindowImage captured{static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height), {}};
  captured.pixels.reserve(std::size_t{captured.width} * captured.height);
  const Visual* visual = attributes.visual;
  // Row by row from the top, so pixel (x, y) lands at index y * width + x.
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      captured.pixels.push_back(
          {channel(pixel, visual->red_mask), channel(pixel, visual->green_mask), channel(pixel, visual->blue_mask)});
    }
  }
  XDestroyImage(image);
  return captured;
}

}  // namespace tovrel::e2e
