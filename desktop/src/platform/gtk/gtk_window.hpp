/*
 * Implements NativeWindow with a GTK 3 toplevel holding one vertical box. The constructor makes
 * both, create_webview packs the view into the box, and complete_and_show then puts the menu bar
 * above it, sets size and state, and shows the window if asked. The static handlers get the object
 * back through self and pass GTK's signals on as WindowEvents calls.
 */
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "platform/gtk/gtk_menu.hpp"
#include "platform/gtk/gtk_menu_keys.hpp"
#include "platform/seam/platform.hpp"

namespace tovrel::platform::gtk {

class GtkNativeWindow final : public NativeWindow {
 public:
  GtkNativeWindow(const NativeWindowDescription& description, const NativeMenuBar& menu, WindowEvents& events);
  ~GtkNativeWindow() override;
  // GTK's handlers hold this object's address, and the theme watch that of theme_changed_, so
  // neither may be copied elsewhere.
  GtkNativeWindow(const GtkNativeWindow&) = delete;
  GtkNativeWindow& operator=(const GtkNativeWindow&) = delete;

  std::unique_ptr<NativeWebView> create_webview(const WebViewDescription& description, WebViewEvents& events,
                                                WebViewPolicy& policy) override;
  void complete_and_show() override;
  void set_title(const std::string& title) override;
  void minimize() override;
  void hide() override;
  void toggle_maximize() override;
  void toggle_fullscreen() override;
  bool is_visible() const override;
  void bring_to_front() override;
  void request_close() override;
  void destroy() override;

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean on_focus_in(GtkWidget*, GdkEventFocus*, gpointer self);
  static gboolean on_focus_out(GtkWidget*, GdkEventFocus*, gpointer self);
  static void on_scale_factor(GObject*, GParamSpec*, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static void on_realize(GtkWidget*, gpointer self);
  static void on_webview_allocated(GtkWidget* view, GdkRectangle* area, gpointer self);
  // The icons, menu bar, size, place and state, once the web view is in.
  void complete();
  void present();
  // Runs after the menu bar is measured: a minimum height of 300 with a 28 high bar becomes 328.
  void apply_size_limits();
  double scale_factor() const;

  NativeWindowDescription description_;
  // The platform's, which outlives its windows: the menu bar's items answer
  // with what it holds.
  const NativeMenuBar& menu_;
  WindowEvents& events_;
  GtkWidget* window_ = nullptr;  // owned by GTK's toplevel list until destroyed
  GtkWidget* content_ = nullptr;
  BuiltMenuBar menu_bar_;
  std::unique_ptr<MenuBarKeys> menu_bar_keys_;
  int menu_bar_height_ = 0;
  // In device pixels, so 800 by 600 at scale 2 is 1600 by 1200; a repeated size is not reported
  // again.
  PixelSize last_inner_{};
  PixelPosition last_outer_{};
  // These three follow window-state events, not requests, so a toggle acts on the last reported
  // state.
  bool fullscreen_ = false;
  bool maximized_ = false;
  bool minimized_ = false;
  std::function<void(Theme)> theme_changed_;
};

}  // namespace tovrel::platform::gtk
