#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/alt_tap.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace tovrel::platform::gtk {

// The keyboard's way into one window's menu bar: a tap of Alt opens its
// first menu with the mnemonics shown, and the arrows, Enter and Escape work
// it from there. Alt with a letter stays the page's, so the bar's mnemonics
// only count once a menu is open. Lives as long as the window.
class MenuBarKeys {
 public:
  MenuBarKeys(GtkWidget* window, GtkWidget* bar);
  ~MenuBarKeys();
  MenuBarKeys(const MenuBarKeys&) = delete;
  MenuBarKeys& operator=(const MenuBarKeys&) = delete;

 private:
  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean on_key_release(GtkWidget*, GdkEventKey* event, gpointer self);
  static void on_button_press(GtkGestureMultiPress*, gint, gdouble, gdouble, gpointer self);
  static gboolean on_focus_out(GtkWidget*, GdkEventFocus*, gpointer self);
  bool did_press_key(GdkEventKey& key);
  void open_first_menu();

  GtkWidget* window_;
  GtkWidget* bar_;
  GObjectPtr<GtkGesture> buttons_;
  AltTap tap_;
};

}  // namespace tovrel::platform::gtk
