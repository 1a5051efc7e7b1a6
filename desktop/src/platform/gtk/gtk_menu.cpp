#include "platform/gtk/gtk_menu.hpp"

namespace tovrel::platform::gtk {
namespace {

GdkModifierType gdk_modifiers(std::uint8_t modifiers) {
  unsigned mask = 0;
  if ((modifiers & static_cast<std::uint8_t>(Modifier::Shift)) != 0) mask |= GDK_SHIFT_MASK;
  if ((modifiers & static_cast<std::uint8_t>(Modifier::Control)) != 0) mask |= GDK_CONTROL_MASK;
  if ((modifiers & static_cast<std::uint8_t>(Modifier::Alt)) != 0) mask |= GDK_MOD1_MASK;
  return static_cast<GdkModifierType>(mask);
}

void on_item_activate(GtkMenuItem*, gpointer data) {
  const auto* activate = static_cast<const std::function<void()>*>(data);
  if (*activate) (*activate)();
}

void bind_accelerator(GtkWidget* widget, const Accelerator& accelerator, GtkAccelGroup* accelerators) {
  const guint key = gdk_keyval_from_name(accelerator.key.c_str());
  if (key == GDK_KEY_VoidSymbol || key == 0) return;
  gtk_widget_add_accelerator(widget, "activate", accelerators, gdk_keyval_to_lower(key),
                             gdk_modifiers(accelerator.modifiers), GTK_ACCEL_VISIBLE);
}

GtkWidget* build_item(const NativeMenuItem& item, GtkAccelGroup* accelerators);

GtkWidget* build_submenu(const std::vector<NativeMenuItem>& children, GtkAccelGroup* accelerators) {
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_set_accel_group(GTK_MENU(menu), accelerators);
  for (const auto& child : children) gtk_menu_shell_append(GTK_MENU_SHELL(menu), build_item(child, accelerators));
  return menu;
}

GtkWidget* build_item(const NativeMenuItem& item, GtkAccelGroup* accelerators) {
  if (item.kind == NativeMenuItem::Kind::Separator) return gtk_separator_menu_item_new();
  GtkWidget* widget = gtk_menu_item_new_with_label(item.title.c_str());
  gtk_widget_set_sensitive(widget, item.enabled ? TRUE : FALSE);
  if (item.kind == NativeMenuItem::Kind::Submenu) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), build_submenu(item.children, accelerators));
    return widget;
  }
  g_signal_connect(widget, "activate", G_CALLBACK(on_item_activate), const_cast<std::function<void()>*>(&item.activate));
  if (item.accelerator) bind_accelerator(widget, *item.accelerator, accelerators);
  return widget;
}

}  // namespace

GtkWidget* build_menu_bar(const NativeMenuBar& menu, GtkAccelGroup* accelerators) {
  GtkWidget* bar = gtk_menu_bar_new();
  for (const auto& submenu : menu.submenus) gtk_menu_shell_append(GTK_MENU_SHELL(bar), build_item(submenu, accelerators));
  return bar;
}

}  // namespace tovrel::platform::gtk
