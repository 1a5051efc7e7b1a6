/*
 * Turns GTK 3's drag signals on a widget into enter, over, drop and leave reports for
 * WebViewEvents, and claims drags that carry local files. The first motion checks the offered
 * targets and asks for the paths, which arrive later in on_data; that reports the enter, or the
 * drop once on_drop has asked for them again. A leave is parked in an idle source until it is
 * known whether a drop or a new drag follows it. state_, dropping_ and leave_source_ carry this
 * between the handlers.
 */
#include "platform/gtk/gtk_drag.hpp"

#include <memory>
#include <string_view>

#include "platform/gtk/gobject_ptr.hpp"

namespace tovrel::platform::gtk {
namespace {

constexpr std::string_view uri_list_target = "text/uri-list";

bool offers_uri_list(GdkDragContext* context) {
  for (GList* item = gdk_drag_context_list_targets(context); item != nullptr; item = item->next) {
    GCharPtr name(gdk_atom_name(GDK_POINTER_TO_ATOM(item->data)));
    if (name && uri_list_target == name.get()) return true;
  }
  return false;
}

std::vector<std::string> file_paths(GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  if (uris == nullptr) return paths;
  for (gchar** uri = uris; *uri != nullptr; ++uri) {
    // A URI that names no local file, such as an https link, gives null and is left out, so a drag
    // of links alone yields an empty list.
    GCharPtr path(g_filename_from_uri(*uri, nullptr, nullptr));
    if (path) paths.emplace_back(path.get());
  }
  g_strfreev(uris);
  return paths;
}

void request_uri_list(GtkWidget* widget, GdkDragContext* context, guint time) {
  // GDK keeps the pointer rather than a copy, and reads up to a terminating null: the view must
  // cover a whole string literal.
  gtk_drag_get_data(widget, context, gdk_atom_intern_static_string(uri_list_target.data()), time);
}

}  // namespace

FileDragCapture::~FileDragCapture() { detach(); }

void FileDragCapture::detach() {
  // The idle source holds a bare pointer to this object, so it must not outlive it.
  if (leave_source_ != 0) g_source_remove(leave_source_);
  leave_source_ = 0;
  if (widget_ != nullptr) g_signal_handlers_disconnect_by_data(widget_, this);
  widget_ = nullptr;
}

void FileDragCapture::attach(GtkWidget* widget) {
  widget_ = widget;
  g_signal_connect(widget, "drag-motion", G_CALLBACK(on_motion), this);
  g_signal_connect(widget, "drag-drop", G_CALLBACK(on_drop), this);
  g_signal_connect(widget, "drag-data-received", G_CALLBACK(on_data), this);
  g_signal_connect(widget, "drag-leave", G_CALLBACK(on_leave), this);
}

gboolean FileDragCapture::on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                                    gpointer self) {
  auto* capture = static_cast<FileDragCapture*>(self);
  if (capture->leave_source_ != 0) {
    // A leave is still pending, so this motion is a new drag entering.
    g_source_remove(capture->leave_source_);
    // Called directly, it clears leave_source_ and puts the state back to Idle, so the switch
    // below treats this motion as a first one.
    report_pending_leave(capture);
  }
  capture->x_ = x;
  capture->y_ = y;
  switch (capture->state_) {
    case State::Idle:
      if (!offers_uri_list(context)) {
        // Remembered until the leave, so later motions of this drag go straight to the widget.
        capture->state_ = State::PassingThrough;
        return FALSE;
      }
      capture->state_ = State::AwaitingPaths;
      request_uri_list(widget, context, time);
      break;
    // Nothing is reported before the paths are known, but the drag is still accepted below.
    case State::AwaitingPaths: break;
    case State::Capturing: capture->events_.did_drag({DragPhase::Over, {}, x, y}); break;
    case State::PassingThrough: return FALSE;
  }
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  return TRUE;
}

gboolean FileDragCapture::on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                                  gpointer self) {
  auto* capture = static_cast<FileDragCapture*>(self);
  if (capture->state_ != State::Capturing && capture->state_ != State::AwaitingPaths) return FALSE;
  if (capture->leave_source_ != 0) {
    // GTK sends a leave right before every drop; it is not the drag leaving.
    g_source_remove(capture->leave_source_);
    capture->leave_source_ = 0;
  }
  capture->dropping_ = true;
  capture->x_ = x;
  capture->y_ = y;
  request_uri_list(widget, context, time);
  return TRUE;
}

void FileDragCapture::on_data(GtkWidget* widget, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                              guint time, gpointer self) {
  auto* capture = static_cast<FileDragCapture*>(self);
  // Paths that come after the drag has left find the state Idle and are ignored; data in
  // PassingThrough is left to the widget's own handler.
  if (capture->state_ == State::PassingThrough || capture->state_ == State::Idle) return;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  auto paths = file_paths(data);
  if (capture->dropping_) {
    capture->dropping_ = false;
    capture->state_ = State::Idle;
    capture->events_.did_drag({DragPhase::Drop, std::move(paths), capture->x_, capture->y_});
    // Success, without deletion: the source keeps its files, as the drop is a copy.
    gtk_drag_finish(context, TRUE, FALSE, time);
    return;
  }
  if (paths.empty()) {
    // Not a file drag after all (a link, say): the page may have it.
    capture->state_ = State::PassingThrough;
    return;
  }
  capture->state_ = State::Capturing;
  // The position is that of the latest motion, which may be newer than the one that asked for the
  // paths.
  capture->events_.did_drag({DragPhase::Enter, std::move(paths), capture->x_, capture->y_});
}

void FileDragCapture::on_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer self) {
  auto* capture = static_cast<FileDragCapture*>(self);
  if (capture->state_ == State::PassingThrough) {
    capture->state_ = State::Idle;
    return;
  }
  if (capture->state_ == State::Idle) return;
  g_signal_stop_emission_by_name(widget, "drag-leave");
  // Idle work runs only after the current dispatch, so a drop sent right behind this leave gets to
  // remove the source first.
  if (capture->leave_source_ == 0) capture->leave_source_ = g_idle_add(report_pending_leave, capture);
}

gboolean FileDragCapture::report_pending_leave(gpointer self) {
  auto* capture = static_cast<FileDragCapture*>(self);
  capture->leave_source_ = 0;
  if (!capture->dropping_) {
    // A drag that left before its paths came was never reported as entering, so it gets no Leave
    // either.
    const bool entered = capture->state_ == State::Capturing;
    capture->state_ = State::Idle;
    if (entered) capture->events_.did_drag({DragPhase::Leave, {}, 0, 0});
  }
  return G_SOURCE_REMOVE;
}

}  // namespace tovrel::platform::gtk
