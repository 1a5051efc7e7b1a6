#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "x11.hpp"

namespace tovrel::e2e {

// X numbers the mouse buttons: the middle one is 2, the wheel turns up as presses of 4
// (away from the user) and 5 (towards), and the side buttons as 8 (back) and 9 (forward).
enum class MouseButton : unsigned { left = 1, middle = 2, wheel_up = 4, wheel_down = 5, back = 8, forward = 9 };

// What a user does with the keyboard, the mouse and the window manager's handles on
// one display, played through xdotool, which sends it through the X server's test
// extension as a user's devices would. Keys are in xdotool's notation ("Down Return",
// "ctrl+shift+q"). Each returns whether xdotool did all of it.
//
// Everything aimed at a window activates it first, so the input reaches the window
// rather than raising it; only press_keys goes to whoever holds the keyboard, such as
// a menu that a click has opened.
class X11Input {
 public:
  explicit X11Input(std::string display_name) : display_name_(std::move(display_name)) {}

  // Asks the window manager to make `window` the active one and waits until it is.
  bool activate(WindowId window) const;

  // Types `keys` into `window`.
  bool send_keys(WindowId window, std::string_view keys) const;
  // Types `text` into `window` character by character, each as the keys that give it.
  bool type_text(WindowId window, std::string_view text) const;
  // Types `keys` without activating any window.
  bool press_keys(std::string_view keys) const;

  // Moves the pointer to `point` inside `window`.
  bool move_pointer(WindowId window, WindowPoint point) const;
  // Presses and releases `button` at `point` inside `window`, as a mouse would, with
  // the keys in `held` (xdotool's names, such as "ctrl") down meanwhile.
  bool click(WindowId window, WindowPoint point, MouseButton button = MouseButton::left,
             const std::vector<std::string>& held = {}) const;
  // Clicks the left button twice at `point` inside `window`, quickly enough to count as
  // a double click, which selects a word.
  bool double_click(WindowId window, WindowPoint point) const;
  // Presses the left button at `from` inside `window`, moves the pointer by (dx, dy)
  // with the button held, and releases it there: a drag, as a hand makes one.
  bool drag(WindowId window, WindowPoint from, int dx, int dy) const;

  // Resizes `window` as a user dragging its frame would, and waits until the window
  // manager has done it.
  bool resize(WindowId window, unsigned width, unsigned height) const;

 private:
  bool run_xdotool(std::vector<std::string> arguments) const;

  std::string display_name_;
};

}  // namespace tovrel::e2e
