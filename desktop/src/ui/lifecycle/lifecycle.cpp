#include "ui/lifecycle/lifecycle.hpp"

#include <cstdlib>
#include <utility>

#include "ui/lifecycle/log_record.hpp"

namespace tovrel::ui {

Lifecycle::Lifecycle(platform::Platform& platform, LifecycleHandler host_handler)
    : platform_(platform), host_handler_(std::move(host_handler)) {}

void Lifecycle::add_builtin_handler(LifecycleHandler handler) { builtin_handlers_.push_back(std::move(handler)); }

void Lifecycle::set_cleanup(std::function<void()> cleanup) { cleanup_ = std::move(cleanup); }

void Lifecycle::add_window(std::string label) {
  if (windows_.contains(label)) return;
  auto record = std::make_shared<WindowRecord>();
  record->label = label;
  windows_.emplace(std::move(label), std::move(record));
}

bool Lifecycle::request_close(std::string_view label, const std::function<bool()>& window_listeners_prevent) {
  const auto found = windows_.find(label);
  if (found == windows_.end() || stopping_) return false;
  // A handler may destroy the window while its close request runs; the shared
  // record outlives its removal from the registry.
  const std::shared_ptr<WindowRecord> record = found->second;
  // A nested event loop inside a listener can ask again for the same window;
  // taking its lock a second time on this thread would never return.
  if (record->close_in_progress) return false;
  const std::lock_guard listeners(record->listener_lock);
  record->close_in_progress = true;
  struct InProgress {
    WindowRecord& record;
    ~InProgress() { record.close_in_progress = false; }
  } const in_progress{*record};

  auto channel = make_reply_channel();
  bool listeners_prevent = false;
  if (!guarded([&] { listeners_prevent = window_listeners_prevent && window_listeners_prevent(); })) return false;
  if (listeners_prevent) channel.reply.prevent();
  if (!deliver(WindowEvent{record->label, CloseRequested{channel.reply}})) return false;
  if (channel.receiver.read_prevented() || record->native_window_given_up) return false;
  record->native_window_given_up = true;
  return true;
}

void Lifecycle::window_destroyed(std::string_view label, const std::function<void()>& shell_cleanup_for_window) {
  const auto found = windows_.find(label);
  if (found == windows_.end()) return;
  const std::string known_label = found->first;
  // A close request still running for this window must not destroy it again.
  found->second->native_window_given_up = true;
  // The shell forgets a window that is gone even while the loop is stopping,
  // so nothing is left pointing at it until the final clean-up.
  const bool delivered = guarded(shell_cleanup_for_window) && deliver(WindowEvent{known_label, Destroyed{}});
  windows_.erase(known_label);
  if (delivered && windows_.empty()) deliver_exit_requested(std::nullopt);
}

void Lifecycle::request_exit_without_windows() {
  if (windows_.empty()) deliver_exit_requested(std::nullopt);
}

void Lifecycle::deliver_window_event(std::string_view label, const WindowChange& change) {
  const auto found = windows_.find(label);
  if (found == windows_.end()) return;
  deliver(WindowEvent{found->first, std::visit([](const auto& kind) -> WindowEventKind { return kind; }, change)});
}

void Lifecycle::deliver_webview_event(const WebViewEvent& event) { deliver(event); }

void Lifecycle::deliver_ready() { deliver(Ready{}); }

void Lifecycle::deliver_reopen(bool has_visible_windows) { deliver(Reopen{has_visible_windows}); }

void Lifecycle::exit(std::int32_t code) {
  {
    const std::lock_guard lock(loop_state_lock_);
    if (!loop_ended_) {
      platform_.post([this, code] { deliver_exit_requested(code); });
      return;
    }
  }
  log::record("failed to exit: event loop closed");
  // Off the main thread a posted clean-up would never run now, and waiting
  // for it would hang; the main thread cleans up itself after its loop ended.
  if (platform_.on_main_thread()) run_cleanup();
  std::exit(code);
}

void Lifecycle::quit() {
  end_loop();
  rethrow_first_failure();
  deliver_exit_event();
  run_cleanup();
  std::exit(0);
}

Result<int> Lifecycle::run() {
  platform_.run_loop([this] { deliver(MainEventsCleared{}); });
  end_loop();
  rethrow_first_failure();
  if (handler_failure_) return *handler_failure_;
  deliver_exit_event();
  run_cleanup();
  return control_.exit_code();
}

bool Lifecycle::deliver(const LifecycleEvent& event, const std::function<void()>& loop_step) {
  // An exit stops the loop at the end of its turn and nothing is delivered
  // after that, so each event starts out waiting. An event delivered from
  // inside a handler keeps the exit its turn has already decided.
  if (stopping_) return false;
  if (!guarded([&] { call_handlers(event, ControlAccess::Shared); })) return false;
  if (loop_step) loop_step();
  if (control_.is_exit()) stop_loop();
  return true;
}

void Lifecycle::call_handlers(const LifecycleEvent& event, ControlAccess access) {
  const auto call = [&](const LifecycleHandler& handler) {
    if (!handler) return;
    if (access == ControlAccess::Shared && !control_.is_exit()) {
      handler(event, control_);
      return;
    }
    // The first handler to ask for an exit decides the code for this turn.
    LoopControl scratch = control_;
    handler(event, scratch);
  };
  for (const auto& handler : builtin_handlers_) {
    call(handler);
    if (handler_failure_) return;
  }
  call(host_handler_);
}

bool Lifecycle::guarded(const std::function<void()>& work) {
  if (!work) return true;
  try {
    work();
    return true;
  } catch (...) {
    // Stopping delivers no further event, but a window that goes away still
    // has the shell forget it, and that may fail too.
    if (!first_failure_) first_failure_ = std::current_exception();
    stop_loop();
    return false;
  }
}

void Lifecycle::fail(Error error) {
  if (!handler_failure_) handler_failure_ = std::move(error);
  stop_loop();
}

void Lifecycle::stop_loop() {
  if (stopping_) return;
  stopping_ = true;
  platform_.stop_loop();
}

void Lifecycle::deliver_exit_requested(std::optional<std::int32_t> code) {
  auto channel = make_reply_channel();
  deliver(ExitRequested{code, channel.reply}, [&] {
    if (!channel.receiver.read_prevented() && !control_.is_exit()) control_.set_exit(code.value_or(0));
  });
}

void Lifecycle::deliver_exit_event() {
  if (exit_delivered_) return;
  exit_delivered_ = true;
  // The code is settled; handlers of the last event only ever see a copy.
  call_handlers(Exit{}, ControlAccess::CopiesOnly);
}

void Lifecycle::end_loop() {
  stopping_ = true;
  const std::lock_guard lock(loop_state_lock_);
  loop_ended_ = true;
}

void Lifecycle::rethrow_first_failure() const {
  if (first_failure_) std::rethrow_exception(first_failure_);
}

void Lifecycle::run_cleanup() {
  if (cleanup_) cleanup_();
}

}  // namespace tovrel::ui
