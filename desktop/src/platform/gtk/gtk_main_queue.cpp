#include "platform/gtk/gtk_main_queue.hpp"

#include <glib.h>

#include "platform/gtk/gtk_before_wait_hook.hpp"

namespace tovrel::platform::gtk {
namespace {

gboolean run_task_once(gpointer data) {
  BeforeWaitHook::note_work_ran();
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void delete_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void post_to_main_loop(std::function<void()> task) {
  // An idle source at default priority keeps posting order and is not starved
  // by redraws, unlike G_PRIORITY_DEFAULT_IDLE.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task_once, new std::function<void()>(std::move(task)), delete_task);
  BeforeWaitHook::note_work_posted();
}

void post_to_main_loop_after(std::uint32_t delay_ms, std::function<void()> task) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, delay_ms, run_task_once, new std::function<void()>(std::move(task)),
                     delete_task);
  BeforeWaitHook::note_work_posted();
}

}  // namespace tovrel::platform::gtk
