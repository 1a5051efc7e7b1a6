#include "platform/gtk/gtk_window.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_icons.hpp"
#include "platform/gtk/gtk_menu.hpp"
#include "platform/gtk/gtk_theme.hpp"
#include "platform/gtk/gtk_webview.hpp"
#include "platform/seam/window_placement.hpp"

namespace tovrel::platform::gtk {
namespace {

int points(double value) { return static_cast<int>(std::lround(value)); }

GdkPixbuf* pixbuf_from(const IconPixels& icon) {
  // The pixbuf keeps a reference to the copied pixels for as long as it lives.
  const GBytesPtr pixels(g_bytes_new(icon.rgba.data(), icon.rgba.size()));
  return gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                   static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
}

// The desktop picks the size it draws from the list: the window switcher,
// the task bar and the title bar each want another one.
void set_icons(GtkWindow* window, const NativeWindowDescription& description) {
  const auto sizes = decode_icons(description.icon_sizes);
  if (!sizes.empty()) {
    GList* prepended = nullptr;
    for (auto size = sizes.rbegin(); size != sizes.rend(); ++size) prepended = g_list_prepend(prepended, size->get());
    const GListPtr list(prepended);
    gtk_window_set_icon_list(window, list.get());
    // Dialogs, and the plain windows that pages may be let open, are made
    // without a description; they take the default.
    gtk_window_set_default_icon_list(list.get());
  } else if (description.icon) {
    const auto icon = GObjectPtr<GdkPixbuf>::adopt(pixbuf_from(*description.icon));
    gtk_window_set_icon(window, icon.get());
  }
}

void use_rgba_visual(GtkWidget* window) {
  GdkScreen* screen = gtk_widget_get_screen(window);
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window, visual);
}

void set_window_class(GtkWidget* window, const std::string& classname) {
  // The only GTK 3 call that sets WM_CLASS; it must run before realize.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_window_set_wmclass(GTK_WINDOW(window), classname.c_str(), classname.c_str());
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// The primary monitor when no position is given, else the one holding it.
GdkMonitor* monitor_for(const NativeWindowDescription& description) {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return nullptr;
  if (description.position) {
    return gdk_display_get_monitor_at_point(display, points(description.position->x), points(description.position->y));
  }
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  return primary != nullptr ? primary : gdk_display_get_monitor(display, 0);
}

std::optional<MonitorArea> monitor_area(const NativeWindowDescription& description) {
  if (!placement_needs_monitor(description)) return std::nullopt;
  GdkMonitor* monitor = monitor_for(description);
  if (monitor == nullptr) return std::nullopt;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return MonitorArea{{static_cast<double>(area.x), static_cast<double>(area.y)},
                     {static_cast<double>(area.width), static_cast<double>(area.height)},
                     static_cast<double>(gdk_monitor_get_scale_factor(monitor))};
}

// A colour of the window itself, which shows wherever its children draw
// nothing, such as around the items of the menu bar.
void set_background(GtkWidget* window, const Rgba& color) {
  const std::string css = "window { background-color: rgba(" + std::to_string(color.r) + "," + std::to_string(color.g) +
                          "," + std::to_string(color.b) + "," + std::to_string(color.a / 255.0) +
                          "); background-image: none; }";
  auto provider = GObjectPtr<GtkCssProvider>::adopt(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, nullptr);
  // Given to the window's own style only, so the widgets inside keep theirs.
  gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

GtkNativeWindow::GtkNativeWindow(const NativeWindowDescription& description, const NativeMenuBar& menu,
                                 WindowEvents& events)
    : description_(description), menu_(menu), events_(events) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), description.title.c_str());
  if (description.window_classname) set_window_class(window_, *description.window_classname);
  // A transparent window shows its own colour when it has one, else nothing.
  if (description.transparent) use_rgba_visual(window_);
  if (description.background_color) {
    set_background(window_, *description.background_color);
  } else if (description.transparent) {
    gtk_widget_set_app_paintable(window_, TRUE);
  }
  // Before the first page is asked for, which may ask for the theme.
  if (description.theme) apply_theme(*description.theme);

  content_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window_), content_);
  gtk_widget_show(content_);

  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(on_focus_in), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(on_focus_out), this);
  g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(on_scale_factor), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(window_, "realize", G_CALLBACK(on_realize), this);

  if (!description.theme) {
    theme_changed_ = [this](Theme theme) { events_.did_change_theme(theme); };
    watch_system_theme(&theme_changed_);
  }
  if (scale_factor() != 1.0) events_.did_change_scale(scale_factor(), last_inner_);
}

void GtkNativeWindow::complete_and_show() {
  complete();
  if (description_.visible) present();
}

void GtkNativeWindow::complete() {
  auto* window = GTK_WINDOW(window_);
  set_icons(window, description_);
  if (!menu_.submenus.empty()) {
    const auto accelerators = GObjectPtr<GtkAccelGroup>::adopt(gtk_accel_group_new());
    gtk_window_add_accel_group(window, accelerators.get());
    menu_bar_ = build_menu_bar(menu_, accelerators.get());
    gtk_box_pack_start(GTK_BOX(content_), menu_bar_.bar, FALSE, FALSE, 0);
    // Above the web view, which is in the window already.
    gtk_box_reorder_child(GTK_BOX(content_), menu_bar_.bar, 0);
    gtk_widget_show_all(menu_bar_.bar);
    gtk_widget_get_preferred_height(menu_bar_.bar, nullptr, &menu_bar_height_);
    menu_bar_keys_ = std::make_unique<MenuBarKeys>(window_, menu_bar_.bar);
  }

  // The menu bar sits above the web view and adds to the window, so the web
  // view keeps the whole inner size, as a menu bar outside the window would.
  const auto placement = place_window(description_, monitor_area(description_), menu_bar_height_);
  gtk_window_set_default_size(window, points(placement.inner_size.width),
                              points(placement.inner_size.height) + menu_bar_height_);
  gtk_window_set_resizable(window, description_.resizable ? TRUE : FALSE);
  gtk_window_set_decorated(window, description_.decorations ? TRUE : FALSE);
  gtk_window_set_deletable(window, description_.closable ? TRUE : FALSE);
  gtk_window_set_accept_focus(window, description_.focusable ? TRUE : FALSE);
  gtk_window_set_focus_on_map(window, description_.focus ? TRUE : FALSE);
  gtk_window_set_skip_taskbar_hint(window, description_.skip_taskbar ? TRUE : FALSE);
  gtk_window_set_skip_pager_hint(window, description_.skip_taskbar ? TRUE : FALSE);
  gtk_window_set_keep_above(window, description_.level == WindowLevel::AlwaysOnTop ? TRUE : FALSE);
  gtk_window_set_keep_below(window, description_.level == WindowLevel::AlwaysOnBottom ? TRUE : FALSE);
  if (description_.visible_on_all_workspaces) gtk_window_stick(window);
  if (placement.position) {
    gtk_window_move(window, points(placement.position->x), points(placement.position->y));
  } else {
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  }
  if (auto* parent = dynamic_cast<GtkNativeWindow*>(description_.parent); parent != nullptr && parent->window_) {
    gtk_window_set_transient_for(window, GTK_WINDOW(parent->window_));
  }
  // Not kept: the parent may go first, and GTK forgets it then by itself.
  description_.parent = nullptr;
  apply_size_limits();
  if (description_.fullscreen) gtk_window_fullscreen(window);
  if (description_.maximized) gtk_window_maximize(window);
}

void GtkNativeWindow::present() {
  if (description_.focus) {
    gtk_window_present(GTK_WINDOW(window_));
  } else {
    gtk_widget_show(window_);
  }
}

GtkNativeWindow::~GtkNativeWindow() {
  unwatch_system_theme(&theme_changed_);
  if (window_ != nullptr) {
    menu_bar_keys_.reset();
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
}

void GtkNativeWindow::apply_size_limits() {
  GdkGeometry geometry{};
  unsigned hints = 0;
  if (description_.min_size) {
    geometry.min_width = points(description_.min_size->width);
    geometry.min_height = points(description_.min_size->height) + menu_bar_height_;
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (description_.max_size) {
    geometry.max_width = points(description_.max_size->width);
    geometry.max_height = points(description_.max_size->height) + menu_bar_height_;
    hints |= GDK_HINT_MAX_SIZE;
  }
  if (hints != 0) {
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &geometry, static_cast<GdkWindowHints>(hints));
  }
}

std::unique_ptr<NativeWebView> GtkNativeWindow::create_webview(const WebViewDescription& description,
                                                               WebViewEvents& events, WebViewPolicy& policy) {
  auto webview = std::make_unique<GtkNativeWebView>(description, events, policy);
  GtkWidget* widget = webview->widget();
  gtk_box_pack_start(GTK_BOX(content_), widget, TRUE, TRUE, 0);
  g_signal_connect(widget, "size-allocate", G_CALLBACK(on_webview_allocated), this);
  if (description.visible) gtk_widget_show(widget);
  if (description.focus) gtk_widget_grab_focus(widget);
  return webview;
}

void GtkNativeWindow::on_webview_allocated(GtkWidget* view, GdkRectangle* area, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  const auto scale = static_cast<std::uint32_t>(gtk_widget_get_scale_factor(view));
  const PixelSize inner{static_cast<std::uint32_t>(area->width) * scale,
                        static_cast<std::uint32_t>(area->height) * scale};
  if (inner == window->last_inner_) return;
  window->last_inner_ = inner;
  window->events_.did_resize(inner);
}

void GtkNativeWindow::set_title(const std::string& title) { gtk_window_set_title(GTK_WINDOW(window_), title.c_str()); }
void GtkNativeWindow::minimize() { gtk_window_iconify(GTK_WINDOW(window_)); }

// Unmapped, as a hidden application's windows are on the Mac. A minimized
// window would come back from a task bar, but not every desktop has one, and
// a compositor without the activation protocol never raises a window it has
// minimized; presenting an unmapped one maps it anew, which every desktop
// shows.
void GtkNativeWindow::hide() { gtk_widget_hide(window_); }

bool GtkNativeWindow::is_visible() const { return gtk_widget_get_visible(window_) == TRUE && !minimized_; }

void GtkNativeWindow::bring_to_front() { gtk_window_present(GTK_WINDOW(window_)); }

void GtkNativeWindow::toggle_maximize() {
  if (!description_.maximizable) return;
  if (maximized_) {
    gtk_window_unmaximize(GTK_WINDOW(window_));
  } else {
    gtk_window_maximize(GTK_WINDOW(window_));
  }
}

void GtkNativeWindow::toggle_fullscreen() {
  if (fullscreen_) {
    gtk_window_unfullscreen(GTK_WINDOW(window_));
  } else {
    gtk_window_fullscreen(GTK_WINDOW(window_));
  }
}

double GtkNativeWindow::scale_factor() const { return gtk_widget_get_scale_factor(window_); }

void GtkNativeWindow::request_close() {
  // The same road as the window manager's close button: a delete event.
  GdkWindow* native = gtk_widget_get_window(window_);
  if (native == nullptr) {
    events_.did_request_close();
    return;
  }
  // The event owns the reference to its window and drops it when it is freed.
  const GLibPtr<GdkEvent, gdk_event_free> event(gdk_event_new(GDK_DELETE));
  event->any.window = GDK_WINDOW(g_object_ref(native));
  event->any.send_event = TRUE;
  gtk_main_do_event(event.get());
}

void GtkNativeWindow::destroy() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
}

gboolean GtkNativeWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  // The window never closes by itself: the shell decides, then destroys it.
  static_cast<GtkNativeWindow*>(self)->events_.did_request_close();
  return TRUE;
}

void GtkNativeWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  // Its handlers go while the window can still be told.
  window->menu_bar_keys_.reset();
  window->window_ = nullptr;
  window->events_.did_destroy();
}

gboolean GtkNativeWindow::on_configure(GtkWidget* widget, GdkEventConfigure*, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  int x = 0;
  int y = 0;
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  const int scale = gtk_widget_get_scale_factor(widget);
  const PixelPosition outer{x * scale, y * scale};
  if (outer != window->last_outer_) {
    window->last_outer_ = outer;
    window->events_.did_move(outer);
  }
  return FALSE;
}

gboolean GtkNativeWindow::on_focus_in(GtkWidget*, GdkEventFocus*, gpointer self) {
  static_cast<GtkNativeWindow*>(self)->events_.did_change_focus(true);
  return FALSE;
}

gboolean GtkNativeWindow::on_focus_out(GtkWidget*, GdkEventFocus*, gpointer self) {
  static_cast<GtkNativeWindow*>(self)->events_.did_change_focus(false);
  return FALSE;
}

void GtkNativeWindow::on_scale_factor(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  window->events_.did_change_scale(window->scale_factor(), window->last_inner_);
}

gboolean GtkNativeWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* window = static_cast<GtkNativeWindow*>(self);
  window->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  window->maximized_ = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  window->minimized_ = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  show_window_state(window->menu_bar_, event->new_window_state);
  return FALSE;
}

void GtkNativeWindow::on_realize(GtkWidget* widget, gpointer self) {
  const auto& description = static_cast<GtkNativeWindow*>(self)->description_;
  // Window-manager functions are the nearest X11 counterpart of the title
  // bar's minimize and zoom buttons.
  unsigned functions = GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
  if (description.resizable) functions |= GDK_FUNC_RESIZE;
  if (description.minimizable) functions |= GDK_FUNC_MINIMIZE;
  if (description.maximizable && description.resizable) functions |= GDK_FUNC_MAXIMIZE;
  if (!description.closable) functions &= ~static_cast<unsigned>(GDK_FUNC_CLOSE);
  gdk_window_set_functions(gtk_widget_get_window(widget), static_cast<GdkWMFunction>(functions));
}

}  // namespace tovrel::platform::gtk
