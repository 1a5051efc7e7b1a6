#pragma once

#include <string>
#include <vector>

#include "harness/x11.hpp"

namespace tovrel::e2e {

// X numbers the mouse buttons; the wheel turns up as presses of 4 (away from the user)
// and 5 (towards), and the side buttons as 8 (back) and 9 (forward).
enum class MouseButton : unsigned { left = 1, wheel_up = 4, wheel_down = 5, back = 8, forward = 9 };

// A place inside a window, in pixels from its inner top left corner.
struct WindowPoint {
  int x = 0;
  int y = 0;
};

// Activates `window`, moves the pointer to `point` inside it and presses and releases
// `button` there as a mouse would, with the keys in `held` (xdotool's names, such as
// "ctrl") down meanwhile. False when the tool is missing or fails.
bool click_in_window(const X11Session& session, WindowId window, WindowPoint point, MouseButton button,
                     const std::vector<std::string>& held = {});

// Activates `window` and moves the pointer to `point` inside it.
bool move_pointer_into(const X11Session& session, WindowId window, WindowPoint point);

}  // namespace tovrel::e2e
