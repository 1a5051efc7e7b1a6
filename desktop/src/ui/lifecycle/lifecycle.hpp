#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/seam/platform.hpp"
#include "ui/lifecycle/lifecycle_event.hpp"
#include "ui/lifecycle/loop_control.hpp"

namespace tovrel::ui {

using LifecycleHandler = std::function<void(const LifecycleEvent&, LoopControl&)>;

// The life of the process around the platform's event loop: the events it
// raises, what closing a window does, how the process ends and the clean-up
// before it does. Everything but exit() runs on the main thread. The object
// must outlive the loop, since tasks posted to it refer back here.
class Lifecycle {
 public:
  Lifecycle(platform::Platform& platform, LifecycleHandler host_handler);
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // Built-in handlers see each event before the host's handler, in the order
  // they were added.
  void add_builtin_handler(LifecycleHandler handler);
  // The shell's clean-up: takes its resource tables and disposes of them.
  void set_cleanup(std::function<void()> cleanup);

  // A label already known is left as it is.
  void add_window(std::string label);
  // Runs the close request of a known window: its listeners (which return
  // true to prevent), then the close-requested event. Returns true when the
  // caller should destroy the window, which it does only once.
  bool request_close(std::string_view label, const std::function<bool()>& window_listeners_prevent);
  // The native window is gone: cleans up after it and, after the last one,
  // asks to exit.
  void window_destroyed(std::string_view label, const std::function<void()>& shell_cleanup_for_window);
  // With no window left, asks to exit as the last window's end does, with no
  // code of its own.
  void request_exit_without_windows();
  void deliver_window_event(std::string_view label, const WindowChange& change);
  void deliver_webview_event(const WebViewEvent& event);
  // After set-up has created the configured windows.
  void deliver_ready();
  // The user launched the application again while it runs.
  void deliver_reopen(bool has_visible_windows);

  // A built-in handler could not do its part: no handler after it hears of
  // the event, the loop stops with no exit event, and run() returns error.
  void fail(Error error);

  // Any thread: asks the loop to exit with code. When the loop has already
  // ended, the process ends here with that code.
  void exit(std::int32_t code);
  // Ends the process with status 0 after the exit event and the clean-up;
  // nothing can hold it back.
  [[noreturn]] void quit();
  // Runs the loop; afterwards delivers the exit event, cleans up and returns
  // the exit code, or the error a built-in handler failed with. An exception
  // a handler threw during the loop is thrown from here.
  Result<int> run();

 private:
  struct WindowRecord {
    std::string label;
    // Held while the window's close-request listeners and the close-requested
    // event run.
    std::mutex listener_lock;
    bool close_in_progress = false;
    bool native_window_given_up = false;
  };

  enum class ControlAccess { Shared, CopiesOnly };

  bool deliver(const LifecycleEvent& event, const std::function<void()>& loop_step = {});
  void call_handlers(const LifecycleEvent& event, ControlAccess access);
  bool guarded(const std::function<void()>& work);
  void stop_loop();
  void deliver_exit_requested(std::optional<std::int32_t> code);
  void deliver_exit_event();
  void end_loop();
  void rethrow_first_failure() const;
  void run_cleanup();

  platform::Platform& platform_;
  std::vector<LifecycleHandler> builtin_handlers_;
  LifecycleHandler host_handler_;
  std::function<void()> cleanup_;
  std::map<std::string, std::shared_ptr<WindowRecord>, std::less<>> windows_;
  LoopControl control_ = LoopControl::wait();
  // Once the loop has been told to stop, no further event is delivered: the
  // decision to end (and its code) is final.
  bool stopping_ = false;
  bool exit_delivered_ = false;
  std::exception_ptr first_failure_;
  std::optional<Error> handler_failure_;

  mutable std::mutex loop_state_lock_;
  bool loop_ended_ = false;
};

}  // namespace tovrel::ui
