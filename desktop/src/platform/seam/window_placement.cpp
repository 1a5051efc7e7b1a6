#include "platform/seam/window_placement.hpp"

#include <algorithm>

namespace tovrel::platform {
namespace {

// A window too large for its limits or its monitor still keeps one point.
constexpr double smallest_side = 1.0;

LogicalSize within_limits(const NativeWindowDescription& description) {
  LogicalSize size = description.inner_size;
  if (description.min_size) {
    size.width = std::max(size.width, description.min_size->width);
    size.height = std::max(size.height, description.min_size->height);
  }
  if (description.max_size) {
    size.width = std::min(size.width, description.max_size->width);
    size.height = std::min(size.height, description.max_size->height);
  }
  return size;
}

}  // namespace

bool placement_needs_monitor(const NativeWindowDescription& description) {
  return description.center_on_monitor || description.prevent_overflow_margin.has_value();
}

WindowPlacement place_window(const NativeWindowDescription& description, const std::optional<MonitorArea>& monitor,
                             double chrome_height) {
  WindowPlacement placement{within_limits(description), description.position};
  if (!monitor) return placement;
  const LogicalSize& area = monitor->work_size;
  if (const auto& margin = description.prevent_overflow_margin) {
    // The margin is in physical pixels, the area in points.
    const double free_width = area.width - margin->width / monitor->scale_factor;
    const double free_height = area.height - margin->height / monitor->scale_factor - chrome_height;
    placement.inner_size.width = std::max(smallest_side, std::min(placement.inner_size.width, free_width));
    placement.inner_size.height = std::max(smallest_side, std::min(placement.inner_size.height, free_height));
  }
  if (description.center_on_monitor) {
    // Centring wins over a given position: the position only chose the monitor.
    // A window larger than the area keeps its top left inside it, so that its
    // title bar stays within reach.
    const double outer_height = placement.inner_size.height + chrome_height;
    placement.position =
        LogicalPosition{monitor->work_origin.x + std::max(0.0, (area.width - placement.inner_size.width) / 2),
                        monitor->work_origin.y + std::max(0.0, (area.height - outer_height) / 2)};
  }
  return placement;
}

}  // namespace tovrel::platform
