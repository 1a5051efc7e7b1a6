#pragma once

#include <glib.h>

#include <atomic>
#include <functional>

namespace tovrel::platform::gtk {

// Runs a hook each time the main loop has handled everything that was ready
// and is about to sleep, as a run-loop observer before waiting does on the
// Mac. GLib knows the loop is about to wait only in the default context's
// poll function, so the hook sits there: it costs no extra turn of the loop,
// which a check for more work after each turn would. The hook runs while the
// loop is between its own steps, so it may post work or quit the loop but
// must never run the loop itself, nor throw through GLib. One at a time; the
// hook runs on the main thread.
class BeforeWaitHook {
 public:
  explicit BeforeWaitHook(std::function<void()> hook);
  ~BeforeWaitHook();
  BeforeWaitHook(const BeforeWaitHook&) = delete;
  BeforeWaitHook& operator=(const BeforeWaitHook&) = delete;

  // Any thread: work was just posted to the main loop. GLib wakes a waiting
  // loop for new work only when another thread adds it; work the hook itself
  // posts would wait for the next wake, so the loop looks again instead of
  // sleeping.
  static void note_work_posted();
  // Main thread: posted work ran, so the loop has a batch to end.
  static void note_work_ran();

 private:
  static gint poll(GPollFD* descriptors, guint count, gint timeout_ms);
  // True when the hook posted work.
  bool run_hook();

  std::function<void()> hook_;
  GPollFunc replaced_ = nullptr;
  // Whether the loop has handled something since the hook last ran.
  bool batch_open_ = true;
  bool running_hook_ = false;
  bool hook_posted_work_ = false;
};

}  // namespace tovrel::platform::gtk
