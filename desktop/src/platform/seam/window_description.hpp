#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/appearance.hpp"
#include "base/color.hpp"
#include "base/geometry.hpp"

namespace tovrel::platform {

class NativeWindow;

enum class WindowLevel { Normal, AlwaysOnTop, AlwaysOnBottom };

// Raw 8-bit RGBA rows from the top left; the pixels outlive the description.
struct IconPixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::span<const std::uint8_t> rgba;
};

// One size of an icon as a PNG file's bytes; the bytes outlive the description.
struct PngIcon {
  std::uint32_t side = 0;
  std::span<const std::uint8_t> png;
};

// Everything a backend needs to make one native window. Portable code fills it
// from the window's settings, so a backend only translates, never decides.
struct NativeWindowDescription {
  std::string title;
  LogicalSize inner_size{800, 600};
  std::optional<LogicalSize> min_size;
  std::optional<LogicalSize> max_size;
  // Absent: the backend centres the window with the system's own rule.
  std::optional<LogicalPosition> position;
  bool center_on_monitor = false;
  // Margin in physical pixels to keep free of the monitor's work area.
  std::optional<PixelSize> prevent_overflow_margin;
  std::uint64_t style_mask = 0;
  WindowLevel level = WindowLevel::Normal;
  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
  bool hidden_title = false;
  bool resizable = true;
  bool decorations = true;
  bool closable = true;
  bool minimizable = true;
  bool maximizable = true;
  bool focus = true;
  bool focusable = true;
  bool visible = true;
  bool fullscreen = false;
  bool maximized = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  bool shadow = true;
  bool transparent = false;
  std::optional<Rgba> background_color;
  std::optional<Theme> theme;  // absent: follow the system
  std::optional<std::string> window_classname;
  std::optional<IconPixels> icon;
  // The same icon at the sizes the desktop picks from, smallest first. A
  // backend whose toolkit takes several sizes shows these instead of `icon`.
  std::vector<PngIcon> icon_sizes;
  // The window this one is a child of, made before it; a backend uses it only
  // while making the window.
  NativeWindow* parent = nullptr;
};

}  // namespace tovrel::platform
