/*
 * Keeps one pending flag, set by a lone Alt press and cleared by another key, a button or lost
 * focus before the release reads it.
 */
#include "platform/gtk/alt_tap.hpp"

#include <algorithm>

namespace tovrel::platform::gtk {

void AltTap::did_press(Key key, bool other_modifiers_held, KeyStamp stamp) {
  // An Alt press handed back after its release would otherwise start a new tap.
  if (is_replay(stamp)) return;
  // A held Alt repeats its press; that is still the same tap.
  if (key == Key::Alt && pending_) return;
  pending_ = key == Key::Alt && !other_modifiers_held;
}

bool AltTap::did_release(Key key, KeyStamp stamp) {
  if (is_replay(stamp) || key != Key::Alt) return false;
  const bool tapped = pending_;
  pending_ = false;
  return tapped;
}

void AltTap::did_press_button() { pending_ = false; }

void AltTap::did_lose_focus() { pending_ = false; }

bool AltTap::is_replay(KeyStamp stamp) {
  if (std::find(recent_.begin(), recent_.end(), stamp) != recent_.end()) return true;
  recent_[next_] = stamp;
  // Slot 15 wraps to 0, overwriting the oldest stamp.
  next_ = (next_ + 1) % recent_.size();
  return false;
}

}  // namespace tovrel::platform::gtk
