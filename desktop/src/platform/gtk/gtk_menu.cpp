#include "platform/gtk/gtk_menu.hpp"

#include <string>
#include <variant>

#include "platform/gtk/gobject_ptr.hpp"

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

// Set on a check item while its mark is set from the window's state: GTK
// activates the item to change the mark, which must not run its command.
constexpr const char* setting_mark = "tovrel-setting-mark";

bool is_setting_mark(GtkMenuItem* item) { return g_object_get_data(G_OBJECT(item), setting_mark) != nullptr; }

void on_item_activate(GtkMenuItem* item, gpointer data) {
  if (is_setting_mark(item)) return;
  const auto* activate = static_cast<const std::function<void()>*>(data);
  if (*activate) (*activate)();
}

GdkWindowState gdk_state(WindowState state) {
  switch (state) {
    case WindowState::FullScreen: return GDK_WINDOW_STATE_FULLSCREEN;
  }
  return static_cast<GdkWindowState>(0);
}

void set_mark(GtkCheckMenuItem* item, bool on) {
  g_object_set_data(G_OBJECT(item), setting_mark, GINT_TO_POINTER(1));
  gtk_check_menu_item_set_active(item, on ? TRUE : FALSE);
  g_object_set_data(G_OBJECT(item), setting_mark, nullptr);
}

// The toplevel window whose menu bar the item's menu drops from.
GdkWindow* bar_window(GtkWidget* item) {
  GtkWidget* menu = gtk_widget_get_parent(item);
  while (GTK_IS_MENU(menu)) {
    item = gtk_menu_get_attach_widget(GTK_MENU(menu));
    if (item == nullptr) return nullptr;
    menu = gtk_widget_get_parent(item);
  }
  return gtk_widget_get_window(gtk_widget_get_toplevel(item));
}

struct MarkCheck {
  GObjectPtr<GtkCheckMenuItem> item;
  WindowState state;
};

// GTK flips a check item's mark as it activates it. The mark shows a state
// of the window, which changes, if at all, when the window manager says so;
// until then it goes back to what the window is. That waits for the
// activation to end: setting the mark inside it kept the command from running.
void on_check_activate(GtkMenuItem* item, gpointer state) {
  if (is_setting_mark(item)) return;
  auto* check = new MarkCheck{GObjectPtr<GtkCheckMenuItem>::share(GTK_CHECK_MENU_ITEM(item)),
                              static_cast<WindowState>(GPOINTER_TO_INT(state))};
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer data) -> gboolean {
        const auto* pending = static_cast<const MarkCheck*>(data);
        if (GdkWindow* window = bar_window(GTK_WIDGET(pending->item.get()))) {
          set_mark(pending->item.get(), (gdk_window_get_state(window) & gdk_state(pending->state)) != 0);
        }
        return G_SOURCE_REMOVE;
      },
      check, [](gpointer data) { delete static_cast<MarkCheck*>(data); });
}

void bind_accelerator(GtkWidget* widget, const Accelerator& accelerator, GtkAccelGroup* accelerators) {
  const guint key = std::visit(KeyValue{}, accelerator.key);
  if (key == GDK_KEY_VoidSymbol || key == 0) return;
  gtk_widget_add_accelerator(widget, "activate", accelerators, gdk_keyval_to_lower(key), gdk_modifiers(accelerator),
                             GTK_ACCEL_VISIBLE);
}

// GTK's label text for the item: "_" before the mnemonic, and doubled
// where it is text.
std::string mnemonic_label(const NativeMenuItem& item) {
  std::string label;
  label.reserve(item.title.size() + 2);
  for (std::size_t at = 0; at < item.title.size(); ++at) {
    if (item.mnemonic == at) label += '_';
    if (item.title[at] == '_') label += '_';
    label += item.title[at];
  }
  return label;
}

class MenuBarBuilder {
 public:
  explicit MenuBarBuilder(GtkAccelGroup* accelerators) : accelerators_(accelerators) {}

  BuiltMenuBar build(const NativeMenuBar& menu) {
    built_.bar = gtk_menu_bar_new();
    for (const auto& submenu : menu.submenus) gtk_menu_shell_append(GTK_MENU_SHELL(built_.bar), item(submenu));
    return std::move(built_);
  }

 private:
  GtkWidget* submenu(const std::vector<NativeMenuItem>& children) {
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(menu), accelerators_);
    for (const auto& child : children) gtk_menu_shell_append(GTK_MENU_SHELL(menu), item(child));
    return menu;
  }

  GtkWidget* item(const NativeMenuItem& item) {
    if (item.kind == NativeMenuItem::Kind::Separator) return gtk_separator_menu_item_new();
    const std::string label = mnemonic_label(item);
    GtkWidget* widget = item.kind == NativeMenuItem::Kind::Check ? gtk_check_menu_item_new_with_mnemonic(label.c_str())
                                                                 : gtk_menu_item_new_with_mnemonic(label.c_str());
    gtk_widget_set_sensitive(widget, item.enabled ? TRUE : FALSE);
    if (item.kind == NativeMenuItem::Kind::Submenu) {
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu(item.children));
      return widget;
    }
    g_signal_connect(widget, "activate", G_CALLBACK(on_item_activate),
                     const_cast<std::function<void()>*>(&item.activate));
    if (item.kind == NativeMenuItem::Kind::Check && item.checked_when) {
      g_signal_connect(widget, "activate", G_CALLBACK(on_check_activate),
                       GINT_TO_POINTER(static_cast<int>(*item.checked_when)));
      built_.marks.push_back({*item.checked_when, GTK_CHECK_MENU_ITEM(widget)});
    }
    if (item.accelerator) bind_accelerator(widget, *item.accelerator, accelerators_);
    return widget;
  }

  GtkAccelGroup* accelerators_;
  BuiltMenuBar built_;
};

}  // namespace

BuiltMenuBar build_menu_bar(const NativeMenuBar& menu, GtkAccelGroup* accelerators) {
  return MenuBarBuilder(accelerators).build(menu);
}

void show_window_state(const BuiltMenuBar& menu, GdkWindowState state) {
  for (const auto& mark : menu.marks) {
    const bool on = (state & gdk_state(mark.state)) != 0;
    if ((gtk_check_menu_item_get_active(mark.item) == TRUE) != on) set_mark(mark.item, on);
  }
}

}  // namespace tovrel::platform::gtk
