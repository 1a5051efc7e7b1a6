#pragma once

namespace tovrel::platform::gtk {

// Tells a tap of Alt, a press and release with nothing between, from Alt
// held as a modifier. A tap sends no byte to a terminal, so it is free to
// open the menu bar, where F10 and Alt with a letter are the page's.
class AltTap {
 public:
  // AltGr is a key of its own, not an Alt: it types characters.
  enum class Key { Alt, Other };

  // other_modifiers_held: Ctrl, Shift or Super is down as well.
  void did_press(Key key, bool other_modifiers_held);
  // Whether this release ends a tap.
  bool did_release(Key key);
  void did_press_button();
  void did_lose_focus();

 private:
  bool pending_ = false;
};

}  // namespace tovrel::platform::gtk
