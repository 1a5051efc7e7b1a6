#include "platform/gtk/gtk_menu_keys.hpp"

namespace tovrel::platform::gtk {
namespace {

AltTap::Key tap_key(guint keyval) {
  return keyval == GDK_KEY_Alt_L || keyval == GDK_KEY_Alt_R ? AltTap::Key::Alt : AltTap::Key::Other;
}

// The modifiers GTK matches accelerators and mnemonics with, Alt left out.
bool other_modifiers(GdkModifierType state) {
  const auto mask = static_cast<unsigned>(gtk_accelerator_get_default_mod_mask());
  return (static_cast<unsigned>(state) & mask & ~static_cast<unsigned>(GDK_MOD1_MASK)) != 0;
}

KeyStamp stamp(const GdkEventKey& key) { return {key.time, key.hardware_keycode, key.type == GDK_KEY_PRESS}; }

bool only_alt(GdkModifierType state) {
  const auto mask = static_cast<unsigned>(gtk_accelerator_get_default_mod_mask());
  return (static_cast<unsigned>(state) & mask) == static_cast<unsigned>(GDK_MOD1_MASK);
}

}  // namespace

MenuBarKeys::MenuBarKeys(GtkWidget* window, GtkWidget* bar)
    : window_(window), bar_(bar), buttons_(GObjectPtr<GtkGesture>::adopt(gtk_gesture_multi_press_new(window))) {
  // Keys come to the window before its web view; a click goes to the web view
  // first, which keeps it, so the window looks at clicks on their way down.
  g_signal_connect(window_, "key-press-event", G_CALLBACK(on_key_press), this);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(on_key_release), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(on_focus_out), this);
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(buttons_.get()), 0);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(buttons_.get()), GTK_PHASE_CAPTURE);
  g_signal_connect(buttons_.get(), "pressed", G_CALLBACK(on_button_press), this);
}

MenuBarKeys::~MenuBarKeys() {
  g_signal_handlers_disconnect_by_data(window_, this);
  g_signal_handlers_disconnect_by_data(buttons_.get(), this);
}

gboolean MenuBarKeys::on_key_press(GtkWidget*, GdkEventKey* event, gpointer self) {
  return static_cast<MenuBarKeys*>(self)->did_press_key(*event) ? TRUE : FALSE;
}

gboolean MenuBarKeys::on_key_release(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* keys = static_cast<MenuBarKeys*>(self);
  if (keys->tap_.did_release(tap_key(event->keyval), stamp(*event))) keys->open_first_menu();
  return FALSE;
}

void MenuBarKeys::on_button_press(GtkGestureMultiPress*, gint, gdouble, gdouble, gpointer self) {
  static_cast<MenuBarKeys*>(self)->tap_.did_press_button();
}

gboolean MenuBarKeys::on_focus_out(GtkWidget*, GdkEventFocus*, gpointer self) {
  static_cast<MenuBarKeys*>(self)->tap_.did_lose_focus();
  return FALSE;
}

// Returns whether the key was dealt with here. A window gives Alt with a
// letter to the mnemonic of that letter before the web view sees it; a
// terminal's shell reads it as Meta. So such a key goes to the window's
// accelerators, as it would anyway, and then to the web view, never to a
// mnemonic of the bar.
bool MenuBarKeys::did_press_key(GdkEventKey& key) {
  const auto state = static_cast<GdkModifierType>(key.state);
  tap_.did_press(tap_key(key.keyval), other_modifiers(state), stamp(key));
  if (!only_alt(state) || key.is_modifier) return false;
  const GdkModifierType modifiers = static_cast<GdkModifierType>(state & gtk_accelerator_get_default_mod_mask());
  if (gtk_accel_groups_activate(G_OBJECT(window_), gdk_keyval_to_lower(key.keyval), modifiers) == TRUE) return true;
  gtk_window_propagate_key_event(GTK_WINDOW(window_), &key);
  return true;
}

void MenuBarKeys::open_first_menu() {
  GList* items = gtk_container_get_children(GTK_CONTAINER(bar_));
  // The same road as the first menu's mnemonic: the bar takes the keyboard,
  // shows the mnemonics and drops the menu with its first item selected.
  if (items != nullptr) gtk_widget_mnemonic_activate(GTK_WIDGET(items->data), FALSE);
  g_list_free(items);
}

}  // namespace tovrel::platform::gtk
