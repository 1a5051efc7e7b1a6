#include "platform/gtk/gtk_about.hpp"

#include <gtk/gtk.h>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_icons.hpp"

namespace tovrel::platform::gtk {

void show_about_dialog(const AboutPanel& about) {
  // The About panel is one panel, brought forward when asked for again while it is
  // open. GTK owns the dialog; the pointer is cleared when the dialog is destroyed.
  static GtkWidget* shown = nullptr;
  if (shown != nullptr) {
    gtk_window_present(GTK_WINDOW(shown));
    return;
  }
  GtkWidget* dialog = gtk_about_dialog_new();
  shown = dialog;
  g_signal_connect(dialog, "destroy", G_CALLBACK(gtk_widget_destroyed), &shown);
  auto* about_dialog = GTK_ABOUT_DIALOG(dialog);
  gtk_about_dialog_set_program_name(about_dialog, about.application_name.c_str());
  gtk_about_dialog_set_version(about_dialog, about.version.c_str());
  if (about.copyright) gtk_about_dialog_set_copyright(about_dialog, about.copyright->c_str());
  if (const auto logo = about_logo(about.icon_sizes)) gtk_about_dialog_set_logo(about_dialog, logo.get());
  gtk_window_set_title(GTK_WINDOW(dialog), ("About " + about.application_name).c_str());
  const GListPtr windows(gtk_window_list_toplevels());
  for (GList* item = windows.get(); item != nullptr; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (GTK_WIDGET(window) != dialog && gtk_window_is_active(window)) {
      gtk_window_set_transient_for(GTK_WINDOW(dialog), window);
      break;
    }
  }
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  // Not gtk_widget_show_all: it would show the Credits and License buttons too, which the
  // dialog keeps hidden while it has nothing for them.
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace tovrel::platform::gtk
