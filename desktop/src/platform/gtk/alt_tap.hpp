#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tovrel::platform::gtk {

// A key event as the display server stamped it. The engine hands a key the
// page left alone back to the window a second time, later, so the same
// stamp can come again.
struct KeyStamp {
  std::uint32_t time = 0;
  std::uint16_t keycode = 0;
  bool pressed = false;
  bool operator==(const KeyStamp&) const = default;
};

// Tells a tap of Alt, a press and release with nothing between, from Alt
// held as a modifier. A tap sends no byte to a terminal, so it is free to
// open the menu bar, where F10 and Alt with a letter are the page's.
class AltTap {
 public:
  // AltGr is a key of its own, not an Alt: it types characters.
  enum class Key { Alt, Other };

  // other_modifiers_held: Ctrl, Shift or Super is down as well.
  void did_press(Key key, bool other_modifiers_held, KeyStamp stamp);
  // Whether this release ends a tap.
  bool did_release(Key key, KeyStamp stamp);
  void did_press_button();
  void did_lose_focus();

 private:
  // Whether the event came before; notes it otherwise.
  bool is_replay(KeyStamp stamp);

  bool pending_ = false;
  // The latest events, enough to cover what the engine may still hand back.
  std::array<KeyStamp, 16> recent_{};
  std::size_t next_ = 0;
};

}  // namespace tovrel::platform::gtk
