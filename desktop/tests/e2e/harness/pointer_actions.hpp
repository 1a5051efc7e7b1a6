#pragma once

#include <string>
#include <vector>

#include "harness/x11.hpp"

namespace tovrel::e2e {

// What a user does with the mouse and the window manager's handles, played through
// xdotool on the session's display. Each returns whether xdotool did all of it.

// Runs xdotool with `arguments` on the session's display.
bool run_xdotool(const X11Session& session, const std::vector<std::string>& arguments);

// Presses the left button at (x, y) inside the window, moves the pointer by
// (dx, dy) with the button held, and releases it there: a drag, as a hand makes one.
bool drag_with_left_button(const X11Session& session, WindowId window, int x, int y, int dx, int dy);

// Resizes the window as a user dragging its frame would, and waits until the
// window manager has done it.
bool resize_window(const X11Session& session, WindowId window, unsigned width, unsigned height);

}  // namespace tovrel::e2e
