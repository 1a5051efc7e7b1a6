#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "x11.hpp"

namespace tovrel::e2e {

// Mouse and keyboard input for one display, sent through the X server's test extension
// as a user's devices would send it. Unlike X11Session::send_keys, pressing keys does not
// activate a window first, so the keys reach whoever holds the keyboard, such as a menu
// that a click has opened.
class X11Input {
 public:
  explicit X11Input(std::string display_name) : display_name_(std::move(display_name)) {}

  // Moves the pointer to (x, y) of `window`'s inner area and clicks the first button.
  bool click(WindowId window, int x, int y) const;
  // Presses and releases `keys`, in xdotool's notation ("Down Return", "ctrl+shift+q").
  bool press_keys(std::string_view keys) const;
  // Asks the window manager to make `window` the active one and waits until it is.
  bool activate(WindowId window) const;

 private:
  bool run_xdotool(std::vector<std::string> arguments) const;

  std::string display_name_;
};

}  // namespace tovrel::e2e
