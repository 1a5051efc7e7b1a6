/*
 * Turns a middle-button press on a web view into an asynchronous read of the primary selection and
 * hands the text to the view's events.
 */
#include "platform/gtk/gtk_primary_paste.hpp"

#include <string>

namespace tovrel::platform::gtk {

PrimaryPaste::PrimaryPaste(GtkWidget* view, WebViewEvents& events)
    : view_(view), events_(std::make_shared<WebViewEvents*>(&events)) {
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
}

PrimaryPaste::~PrimaryPaste() { g_signal_handlers_disconnect_by_data(view_, this); }

gboolean PrimaryPaste::on_button_press(GtkWidget* view, GdkEventButton* event, gpointer self) {
  // GTK sends a double click as two plain presses plus a GDK_2BUTTON_PRESS; checking the type
  // leaves the extra event out.
  if (event->button != GDK_BUTTON_MIDDLE || event->type != GDK_BUTTON_PRESS) return FALSE;
  // Each request owns a weak pointer, freed in the callback; after ~PrimaryPaste its lock gives
  // null and the text is dropped.
  auto* target = new std::weak_ptr<WebViewEvents*>(static_cast<PrimaryPaste*>(self)->events_);
  gtk_clipboard_request_text(
      gtk_widget_get_clipboard(view, GDK_SELECTION_PRIMARY),
      [](GtkClipboard*, const gchar* text, gpointer data) {
        const std::unique_ptr<std::weak_ptr<WebViewEvents*>> asker(static_cast<std::weak_ptr<WebViewEvents*>*>(data));
        const auto events = asker->lock();
        if (events && text != nullptr && *text != '\0') (*events)->did_middle_click_paste(text);
      },
      target);
  return FALSE;
}

}  // namespace tovrel::platform::gtk
