/*
 * Checks place_window against a table of window descriptions, monitors and chrome heights,
 * comparing the inner size and position it returns with exact values. Small helpers set parts of a
 * description and return it, so a row builds its input by nesting them. The monitor is plain data,
 * so no real window or display is needed.
 */
#include "platform/seam/window_placement.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tovrel::platform {
namespace {

constexpr MonitorArea full_hd{{0, 0}, {1920, 1080}, 1.0};
// The work area starts away from the origin, so a centred 1280 wide window gets x = 100 + (1820 -
// 1280) / 2 = 370; leaving out the origin would give 270.
constexpr MonitorArea with_panels{{100, 40}, {1820, 1040}, 1.0};
// The work size is already in points, so the scale only affects the margin: 200 pixels take 100
// points off the width, leaving 1820.
constexpr MonitorArea full_hd_at_twice{{0, 0}, {1920, 1080}, 2.0};

NativeWindowDescription sized(double width, double height) {
  NativeWindowDescription description;
  description.inner_size = {width, height};
  return description;
}

NativeWindowDescription at(NativeWindowDescription description, double x, double y) {
  description.position = LogicalPosition{x, y};
  return description;
}

NativeWindowDescription centred(NativeWindowDescription description) {
  description.center_on_monitor = true;
  return description;
}

// Both limits are always set, so a row passes 0 or 1e9 for a side it leaves unbounded.
NativeWindowDescription within(NativeWindowDescription description, LogicalSize min, LogicalSize max) {
  description.min_size = min;
  description.max_size = max;
  return description;
}

NativeWindowDescription kept_from_edges(NativeWindowDescription description, PixelSize margin) {
  description.prevent_overflow_margin = margin;
  return description;
}

TEST(WindowPlacement, SizeLimitsOverflowAndCentring) {
  struct Case {
    const char* why;
    NativeWindowDescription description;
    std::optional<MonitorArea> monitor;
    // In points: with 30, a centred window 800 high gets y = (1080 - 830) / 2 = 125.
    double chrome_height;
    LogicalSize inner;
    std::optional<LogicalPosition> position;
  };
  const Case cases[] = {
      {"no position and no centring leave placement to the system", sized(1280, 800), full_hd, 0, {1280, 800}, {}},
      {"a given position stays as it is", at(sized(1280, 800), 10, 20), full_hd, 30, {1280, 800}, {{10, 20}}},
      {"the size limits bound the inner size",
       within(sized(200, 2000), {300, 0}, {1e9, 900}),
       full_hd,
       0,
       {300, 900},
       {}},
      {"centring counts the menu bar above the web view",
       centred(sized(1280, 800)),
       full_hd,
       30,
       {1280, 800},
       {{320, 125}}},
      {"centring wins over a position, which only chose the monitor",
       centred(at(sized(1280, 800), 0, 0)),
       full_hd,
       0,
       {1280, 800},
       {{320, 140}}},
      {"centring keeps to the work area of a monitor with panels",
       centred(sized(1280, 800)),
       with_panels,
       0,
       {1280, 800},
       {{370, 160}}},
      {"a window larger than the work area keeps its top left inside it",
       centred(sized(2500, 1500)),
       with_panels,
       0,
       {2500, 1500},
       {{100, 40}}},
      {"preventing overflow shrinks to the work area less the margin in pixels and the menu bar",
       kept_from_edges(sized(3000, 3000), {200, 100}),
       full_hd_at_twice,
       30,
       {1820, 1000},
       {}},
      {"a window that fits is not shrunk", kept_from_edges(sized(1280, 800), {0, 0}), full_hd, 30, {1280, 800}, {}},
      {"a margin larger than the monitor still leaves a window",
       kept_from_edges(sized(1280, 800), {5000, 5000}),
       full_hd,
       0,
       {1, 1},
       {}},
      {"without a monitor found, centring is left to the system",
       centred(sized(1280, 800)),
       std::nullopt,
       30,
       {1280, 800},
       {}},
  };
  for (const auto& c : cases) {
    const auto placement = place_window(c.description, c.monitor, c.chrome_height);
    // A mismatch prints the row's reason, and EXPECT lets the remaining rows run.
    EXPECT_EQ(placement.inner_size, c.inner) << c.why;
    EXPECT_EQ(placement.position, c.position) << c.why;
  }
}

}  // namespace
}  // namespace tovrel::platform
