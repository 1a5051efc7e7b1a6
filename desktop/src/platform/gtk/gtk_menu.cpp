#include "platform/gtk/gtk_menu.hpp"

#include <variant>

namespace tovrel::platform::gtk {
namespace {

struct ModifierMask {
  Modifier modifier;
  GdkModifierType mask;
};

// The Command key of a Mac keyboard reaches X11 and Wayland as Super.
constexpr ModifierMask modifier_masks[] = {
    {Modifier::Command, GDK_SUPER_MASK},
    {Modifier::Control, GDK_CONTROL_MASK},
    {Modifier::Shift, GDK_SHIFT_MASK},
    {Modifier::Alt, GDK_MOD1_MASK},
};

GdkModifierType gdk_modifiers(const Accelerator& accelerator) {
  unsigned mask = 0;
  for (const auto& [modifier, gdk_mask] : modifier_masks) {
    if (accelerator.has(modifier)) mask |= static_cast<unsigned>(gdk_mask);
  }
  return static_cast<GdkModifierType>(mask);
}

struct KeyValue {
  guint operator()(char character) const { return gdk_unicode_to_keyval(static_cast<unsigned char>(character)); }
  guint operator()(FunctionKey key) const {
    if (key.number < 1 || key.number > 24) return GDK_KEY_VoidSymbol;
    return GDK_KEY_F1 + key.number - 1u;
  }
};

void on_item_activate(GtkMenuItem*, gpointer data) {
  const auto* activate = static_cast<const std::function<void()>*>(data);
  if (*activate) (*activate)();
}

void bind_accelerator(GtkWidget* widget, const Accelerator& accelerator, GtkAccelGroup* accelerators) {
  const guint key = std::visit(KeyValue{}, accelerator.key);
  if (key == GDK_KEY_VoidSymbol || key == 0) return;
  gtk_widget_add_accelerator(widget, "activate", accelerators, gdk_keyval_to_lower(key), gdk_modifiers(accelerator),
                             GTK_ACCEL_VISIBLE);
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
  g_signal_connect(widget, "activate", G_CALLBACK(on_item_activate),
                   const_cast<std::function<void()>*>(&item.activate));
  if (item.accelerator) bind_accelerator(widget, *item.accelerator, accelerators);
  return widget;
}

}  // namespace

GtkWidget* build_menu_bar(const NativeMenuBar& menu, GtkAccelGroup* accelerators) {
  GtkWidget* bar = gtk_menu_bar_new();
  for (const auto& submenu : menu.submenus)
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), build_item(submenu, accelerators));
  return bar;
}

}  // namespace tovrel::platform::gtk
