#include "platform/gtk/alt_tap.hpp"

namespace tovrel::platform::gtk {

void AltTap::did_press(Key key, bool other_modifiers_held) {
  // A held Alt repeats its press; that is still the same tap.
  if (key == Key::Alt && pending_) return;
  pending_ = key == Key::Alt && !other_modifiers_held;
}

bool AltTap::did_release(Key key) {
  if (key != Key::Alt) return false;
  const bool tapped = pending_;
  pending_ = false;
  return tapped;
}

void AltTap::did_press_button() { pending_ = false; }

void AltTap::did_lose_focus() { pending_ = false; }

}  // namespace tovrel::platform::gtk
