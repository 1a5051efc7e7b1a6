#pragma once

#include <functional>

namespace tovrel::platform::gtk {

// The main loop over GLib's default context, which GTK and the engine put
// their sources on, run in batches: a batch is everything that was ready
// together with whatever it made ready in turn. gtk_main has no hook between
// batches, so the loop is driven one iteration at a time instead. Main thread
// only.
class EventLoop {
 public:
  // Returns once stop() has been called, at the end of that iteration; a
  // stop before run() makes it return at once.
  void run(const std::function<void()>& after_batch);
  void stop();

 private:
  bool stop_requested_ = false;
};

}  // namespace tovrel::platform::gtk
