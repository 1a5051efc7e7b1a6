#include "platform/gtk/gtk_accessible_name.hpp"

#include <gtk/gtk.h>

namespace tovrel::platform::gtk {

void name_accessible_application() {
  // GTK 3's root accessible answers with the program name, which must stay
  // the identifier: X11's window class and Wayland's application id come from
  // it, and the desktop matches the entry by them. GTK 4 names the root by the
  // application's name; until then the root's class answers as it does. The
  // class is private to GTK and has this one instance.
  AtkObject* root = atk_get_root();
  if (root == nullptr) return;
  ATK_OBJECT_GET_CLASS(root)->get_name = [](AtkObject*) -> const gchar* { return g_get_application_name(); };
}

}  // namespace tovrel::platform::gtk
