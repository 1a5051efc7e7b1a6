#include "platform/gtk/gtk_event_loop.hpp"

#include <glib.h>

namespace tovrel::platform::gtk {

void EventLoop::run(const std::function<void()>& after_batch) {
  GMainContext* context = g_main_context_default();
  // Held for the whole run, as gtk_main holds it, so that code asking whether
  // it runs on the loop's own thread hears yes between iterations too.
  g_main_context_acquire(context);
  while (!stop_requested_) {
    if (g_main_context_iteration(context, FALSE) != FALSE) continue;
    if (after_batch) after_batch();
    if (stop_requested_) break;
    g_main_context_iteration(context, TRUE);
  }
  stop_requested_ = false;
  g_main_context_release(context);
}

void EventLoop::stop() {
  stop_requested_ = true;
  // The loop may be asleep in its iteration, waiting for an event.
  g_main_context_wakeup(g_main_context_default());
}

}  // namespace tovrel::platform::gtk
