/*
 * Reads the system theme from the default GtkSettings object, writes the dark preference back to
 * it, and tells a caller-owned function when either source of the reading changes. Without a
 * default settings object the reading is Light and the other functions do nothing. apply_theme
 * writes one of the two properties that are read and watched.
 */
#include "platform/gtk/gtk_theme.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <string_view>

#include "platform/gtk/gobject_ptr.hpp"

namespace tovrel::platform::gtk {

Theme current_system_theme() {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return Theme::Light;
  gboolean prefer_dark = FALSE;
  gchar* theme_name = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme_name, nullptr);
  GCharPtr owned_name(theme_name);
  const std::string_view name = theme_name != nullptr ? theme_name : "";
  // "Adwaita-dark" has 12 characters, so the last 5 are compared and match. The length test comes
  // first because a 4-character name would make the subtraction wrap and substr throw.
  const bool dark_name = name.size() >= 5 && name.substr(name.size() - 5) == "-dark";
  return (prefer_dark != FALSE || dark_name) ? Theme::Dark : Theme::Light;
}

void apply_theme(Theme theme) {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return;
  g_object_set(settings, "gtk-application-prefer-dark-theme", theme == Theme::Dark ? TRUE : FALSE, nullptr);
}

namespace {
void on_theme_setting_changed(GObject*, GParamSpec*, gpointer data) {
  (*static_cast<std::function<void(Theme)>*>(data))(current_system_theme());
}
}  // namespace

void watch_system_theme(std::function<void(Theme)>* changed) {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return;
  g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(on_theme_setting_changed),
                   changed);
  g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(on_theme_setting_changed), changed);
}

void unwatch_system_theme(std::function<void(Theme)>* changed) {
  GtkSettings* settings = gtk_settings_get_default();
  // Matches on the data pointer, so one call removes both handlers.
  if (settings != nullptr) g_signal_handlers_disconnect_by_data(settings, changed);
}

}  // namespace tovrel::platform::gtk
