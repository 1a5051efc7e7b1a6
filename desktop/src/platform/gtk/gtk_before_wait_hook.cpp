#include "platform/gtk/gtk_before_wait_hook.hpp"

namespace tovrel::platform::gtk {
namespace {

// GLib's poll function takes no data of its own. Other threads post work
// while the hook comes and goes, so they read it atomically.
std::atomic<BeforeWaitHook*> installed{nullptr};

}  // namespace

BeforeWaitHook::BeforeWaitHook(std::function<void()> hook) : hook_(std::move(hook)) {
  GMainContext* context = g_main_context_default();
  replaced_ = g_main_context_get_poll_func(context);
  installed = this;
  g_main_context_set_poll_func(context, &BeforeWaitHook::poll);
}

BeforeWaitHook::~BeforeWaitHook() {
  g_main_context_set_poll_func(g_main_context_default(), replaced_);
  installed = nullptr;
}

void BeforeWaitHook::note_work_posted() {
  BeforeWaitHook* self = installed;
  // Only the hook's own thread can be in it; the others leave it alone.
  if (self == nullptr || g_main_context_is_owner(g_main_context_default()) == FALSE) return;
  if (self->running_hook_) self->hook_posted_work_ = true;
}

void BeforeWaitHook::note_work_ran() {
  if (BeforeWaitHook* self = installed) self->batch_open_ = true;
}

bool BeforeWaitHook::run_hook() {
  batch_open_ = false;
  running_hook_ = true;
  hook_posted_work_ = false;
  if (hook_) hook_();
  running_hook_ = false;
  return hook_posted_work_;
}

gint BeforeWaitHook::poll(GPollFD* descriptors, guint count, gint timeout_ms) {
  BeforeWaitHook& self = *installed;
  // A zero timeout means something is ready already: the batch goes on.
  if (timeout_ms != 0 && self.batch_open_ && self.run_hook()) {
    // The wait was worked out before the hook's work existed: look without
    // waiting, so that the next turn sees it. Posted work opens a batch when
    // it runs, now or later; a descriptor found ready now opens one at once.
    const gint ready = self.replaced_(descriptors, count, 0);
    if (ready > 0) self.batch_open_ = true;
    return ready;
  }
  const gint ready = self.replaced_(descriptors, count, timeout_ms);
  // Whatever ends the wait, a source ready before it, a descriptor or a timer
  // come due, is handled next.
  self.batch_open_ = true;
  return ready;
}

}  // namespace tovrel::platform::gtk
