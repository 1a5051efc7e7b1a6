#pragma once

// Files compiled into the program by tovrel_embed in this folder's CMakeLists.

#include <cstdint>
#include <span>

namespace tovrel::embedded {

// The fallback page, Brotli-compressed.
std::span<const std::uint8_t> fallback_page();

// The default window icon: 32 by 32 raw RGBA pixels.
std::span<const std::uint8_t> default_window_icon_rgba();

// The application's icon as PNG files of the named side in pixels.
std::span<const std::uint8_t> icon_16_png();
std::span<const std::uint8_t> icon_24_png();
std::span<const std::uint8_t> icon_32_png();
std::span<const std::uint8_t> icon_48_png();
std::span<const std::uint8_t> icon_64_png();
std::span<const std::uint8_t> icon_128_png();
std::span<const std::uint8_t> icon_256_png();

}  // namespace tovrel::embedded
