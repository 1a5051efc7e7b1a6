#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "context/default_window_icon.hpp"
#include "context/desktop_icons.hpp"
#include "context/window_settings.hpp"
#include "platform/seam/window_description.hpp"

namespace tovrel::ui {

// The style bits a native window is made with, as the desktop's own window
// system numbers them; portable, so every backend agrees on one mask.
enum StyleMask : std::uint64_t {
  titled = 1 << 0,
  closable = 1 << 1,
  miniaturizable = 1 << 2,
  resizable = 1 << 3,
  full_size_content_view = 1 << 15,
};

std::uint64_t style_mask(const context::WindowSettings& settings);

// Floating level 5 above normal windows, -1 below them, else 0; on top wins
// over on bottom. Only tests reach it; see "Code only tests reach" in the README.
int window_level_number(const context::WindowSettings& settings);
platform::WindowLevel window_level(const context::WindowSettings& settings);

// Fails, saying why, for settings no window can be made from, before anything is made.
Result<void> check_window_settings(const context::WindowSettings& settings);

// The compiled-in icon sizes as the platform takes them.
std::vector<platform::PngIcon> native_icon_sizes(std::span<const context::PngImage> sizes);

// A window with no icon of its own gets the default icon, and the same
// artwork at the desktop's sizes.
platform::NativeWindowDescription describe_native_window(const context::WindowSettings& settings,
                                                         const std::optional<context::RgbaImage>& default_icon,
                                                         std::span<const context::PngImage> icon_sizes = {});

}  // namespace tovrel::ui
