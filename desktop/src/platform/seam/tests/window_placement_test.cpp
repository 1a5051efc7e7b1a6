#include "platform/seam/window_placement.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tovrel::platform {
namespace {

constexpr MonitorArea full_hd{{0, 0}, {1920, 1080}, 1.0};

NativeWindowDescription sized(double width, double height) {
  NativeWindowDescription description;
  description.inner_size = {width, height};
  return description;
}

TEST(WindowPlacement, SizeLimitsOverflowAndCentring) {
  struct Case {
    const char* why;
    std::function<void(NativeWindowDescription&)> change;
    std::optional<MonitorArea> monitor;
    double chrome_height;
    LogicalSize inner;
    std::optional<LogicalPosition> position;
  };
  const Case cases[] = {
      {"no position and no centring leave placement to the system", [](auto&) {}, full_hd, 0, {1280, 800},
       std::nullopt},
      {"a given position stays as it is", [](auto& d) { d.position = LogicalPosition{10, 20}; }, full_hd, 30,
       {1280, 800}, LogicalPosition{10, 20}},
      {"the size limits bound the inner size",
       [](auto& d) {
         d.inner_size = {200, 2000};
         d.min_size = LogicalSize{300, 0};
         d.max_size = LogicalSize{1e9, 900};
       },
       full_hd, 0, {300, 900}, std::nullopt},
      {"centring counts the menu bar above the web view", [](auto& d) { d.center_on_monitor = true; }, full_hd, 30,
       {1280, 800}, LogicalPosition{320, 125}},
      {"centring wins over a position, which only chose the monitor",
       [](auto& d) {
         d.center_on_monitor = true;
         d.position = LogicalPosition{0, 0};
       },
       full_hd, 0, {1280, 800}, LogicalPosition{320, 140}},
      {"centring keeps to the work area of a monitor with panels", [](auto& d) { d.center_on_monitor = true; },
       MonitorArea{{100, 40}, {1820, 1040}, 1.0}, 0, {1280, 800}, LogicalPosition{370, 160}},
      {"a window larger than the work area keeps its top left inside it",
       [](auto& d) {
         d.center_on_monitor = true;
         d.inner_size = {2500, 1500};
       },
       MonitorArea{{100, 40}, {1820, 1040}, 1.0}, 0, {2500, 1500}, LogicalPosition{100, 40}},
      {"preventing overflow shrinks to the work area less the margin in pixels and the menu bar",
       [](auto& d) {
         d.inner_size = {3000, 3000};
         d.prevent_overflow_margin = PixelSize{200, 100};
       },
       MonitorArea{{0, 0}, {1920, 1080}, 2.0}, 30, {1820, 1000}, std::nullopt},
      {"a window that fits is not shrunk", [](auto& d) { d.prevent_overflow_margin = PixelSize{0, 0}; }, full_hd,
       30, {1280, 800}, std::nullopt},
      {"a margin larger than the monitor still leaves a window",
       [](auto& d) { d.prevent_overflow_margin = PixelSize{5000, 5000}; }, full_hd, 0, {1, 1}, std::nullopt},
      {"without a monitor found, centring is left to the system", [](auto& d) { d.center_on_monitor = true; },
       std::nullopt, 30, {1280, 800}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto description = sized(1280, 800);
    c.change(description);
    const auto placement = place_window(description, c.monitor, c.chrome_height);
    EXPECT_EQ(placement.inner_size, c.inner) << c.why;
    EXPECT_EQ(placement.position, c.position) << c.why;
  }
}

}  // namespace
}  // namespace tovrel::platform
