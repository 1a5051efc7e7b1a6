#pragma once

#include <gtk/gtk.h>

#include "platform/seam/events.hpp"

namespace tovrel::platform::gtk {

// Takes file drags over a widget away from it and reports them instead, so the
// page's own drop handlers never see dropped files. Other drags pass through.
class FileDragCapture {
 public:
  explicit FileDragCapture(WebViewEvents& events) : events_(events) {}
  FileDragCapture(const FileDragCapture&) = delete;
  FileDragCapture& operator=(const FileDragCapture&) = delete;
  ~FileDragCapture();

  void attach(GtkWidget* widget);
  // Stops watching the widget; called before the widget's last reference goes.
  void detach();

 private:
  static gboolean on_motion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
  static gboolean on_drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
  static void on_data(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData*, guint info, guint time,
                      gpointer self);
  static void on_leave(GtkWidget*, GdkDragContext*, guint time, gpointer self);
  static gboolean report_pending_leave(gpointer self);

  enum class State { Idle, AwaitingPaths, Capturing, PassingThrough };

  WebViewEvents& events_;
  GtkWidget* widget_ = nullptr;
  State state_ = State::Idle;
  bool dropping_ = false;
  guint leave_source_ = 0;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
};

}  // namespace tovrel::platform::gtk
