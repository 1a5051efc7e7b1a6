#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform/seam/events.hpp"

namespace tovrel::platform::gtk {

// Reads the primary selection on a middle click over a web view and reports
// its text, so that the shell pastes it; the click itself still goes to the
// page. A desktop without a primary selection, or with an empty one, pastes
// nothing: falling back to the clipboard would paste what the user did not
// select. Lives as long as the web view.
class PrimaryPaste {
 public:
  PrimaryPaste(GtkWidget* view, WebViewEvents& events);
  ~PrimaryPaste();
  PrimaryPaste(const PrimaryPaste&) = delete;
  PrimaryPaste& operator=(const PrimaryPaste&) = delete;

 private:
  static gboolean on_button_press(GtkWidget* view, GdkEventButton* event, gpointer self);

  GtkWidget* view_;
  // Answers to a request can come after the web view has gone; they find
  // this empty then.
  std::shared_ptr<WebViewEvents*> events_;
};

}  // namespace tovrel::platform::gtk
