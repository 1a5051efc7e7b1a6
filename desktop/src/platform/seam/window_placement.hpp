#pragma once

#include <optional>

#include "platform/seam/window_description.hpp"

namespace tovrel::platform {

// The monitor a window opens on, as its backend finds it: the part of it that
// windows may use (less panels and docks), in logical points, and its scale.
struct MonitorArea {
  LogicalPosition work_origin;
  LogicalSize work_size;
  double scale_factor = 1.0;
};

// Where a new window goes and how large its web view is.
struct WindowPlacement {
  LogicalSize inner_size;
  // Absent: the backend leaves placement to the system's own centring.
  std::optional<LogicalPosition> position;
};

// Applies the description's size limits, overflow margin and centring to the
// monitor the window opens on. Every backend places its windows through this,
// so they agree on where a window goes. chrome_height is what the backend's
// window holds above its web view, such as a menu bar on desktops that put
// the menu in each window; it counts towards fitting and centring.
WindowPlacement place_window(const NativeWindowDescription& description, const std::optional<MonitorArea>& monitor,
                             double chrome_height);

// Whether place_window needs the monitor at all, so that a backend only looks
// it up when it does.
bool placement_needs_monitor(const NativeWindowDescription& description);

}  // namespace tovrel::platform
