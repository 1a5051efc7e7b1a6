#pragma once

#include <functional>
#include <string>

#include "ui/lifecycle/lifecycle.hpp"
#include "ui/lifecycle/tests/fake_platform.hpp"
#include "ui/lifecycle/tests/trace.hpp"

namespace tovrel::ui::testing {

// A lifecycle on a fake loop whose host handler writes every event into a
// trace and then does whatever the case asks of it. The end of each batch is
// traced only when a case asks, since every turn of the loop has one.
struct Harness {
  Harness() {
    lifecycle.set_cleanup([this] { trace.push_back("cleanup"); });
  }

  // Asks to close label as the shell does, destroying the window when the
  // close goes ahead.
  void close_window(const std::string& label, std::function<bool()> listeners_prevent = {}) {
    if (lifecycle.request_close(label, listeners_prevent)) lifecycle.window_destroyed(label, {});
  }
  void post_close(const std::string& label) {
    platform.post([this, label] { close_window(label); });
  }
  void post_ready() {
    platform.post([this] { lifecycle.deliver_ready(); });
  }

  FakePlatform platform;
  Trace trace;
  LifecycleHandler react;
  bool trace_batches = false;
  Lifecycle lifecycle{platform, [this](const LifecycleEvent& event, LoopControl& control) {
                        if (trace_batches || !std::holds_alternative<MainEventsCleared>(event)) {
                          trace.push_back(describe(event));
                        }
                        if (react) react(event, control);
                      }};
};

inline bool is_exit_request(const LifecycleEvent& event, std::optional<std::int32_t> code) {
  const auto* request = std::get_if<ExitRequested>(&event);
  return request != nullptr && request->code == code;
}

inline const CloseRequested* as_close_request(const LifecycleEvent& event) {
  const auto* window = std::get_if<WindowEvent>(&event);
  return window == nullptr ? nullptr : std::get_if<CloseRequested>(&window->kind);
}

}  // namespace tovrel::ui::testing
