#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/result.hpp"
#include "bridge/command_group.hpp"
#include "bridge/events/emit_target.hpp"
#include "bridge/events/js_listener_table.hpp"
#include "bridge/events/target_rule.hpp"
#include "bridge/webview_registry.hpp"
#include "platform/seam/events.hpp"

namespace tovrel::bridge {

// Learns how an emit ended: success, or the error of the first web view whose
// script could not be evaluated. May be called on any thread.
using EmitDone = std::function<void(Result<void> emitted)>;

// Learns how a listen ended: the new listener id, or the evaluation error.
using ListenDone = std::function<void(Result<std::uint32_t> listener_id)>;

// Whether a window that reports a drag hosts a web view of its own label.
enum class WindowWebviewLabel { Same, OtherOrNone };

// Delivers events to the listeners that pages registered. Emits evaluate one
// web view after another and stop at the first failure, which becomes the
// result. Callable from any thread.
class EventBus {
 public:
  // The registry must outlive the bus.
  explicit EventBus(const WebViewRegistry& registry);

  void emit_all(std::string_view event, const nlohmann::json& payload, EmitDone done = {});
  void emit_to(const EmitTarget& target, std::string_view event, const nlohmann::json& payload, EmitDone done = {});
  // With the rule of the window: its own events.
  void emit_window_event(std::string_view window_label, std::string_view event, const nlohmann::json& payload,
                         EmitDone done = {});
  // With the rule of the web view: the drags it reports itself.
  void emit_webview_event(std::string_view webview_label, std::string_view event, const nlohmann::json& payload,
                          EmitDone done = {});
  // A file drag the window reports: to everything labelled like the window
  // when it hosts a web view of its own label, else with the window's rule.
  void emit_drag_from_window(std::string_view window_label, WindowWebviewLabel hosted, const platform::DragEvent& drag,
                             EmitDone done = {});
  void emit_drag_from_webview(std::string_view webview_label, const platform::DragEvent& drag, EmitDone done = {});

  // Whether a page listens for close requests on this window itself; a
  // listener with kind Any does not count.
  bool has_close_requested_listener(std::string_view window_label) const;

  // The event commands of the calling web view. listen records the
  // listener only once the page has it too.
  void listen(const CallingWebView& webview, const std::string& event, const EmitTarget& target, std::uint32_t handler,
              ListenDone done);
  void unlisten(std::string_view event, std::uint32_t listener_id);

  // Forgets every listener of a destroyed web view.
  void remove_webview(std::string_view webview_label);

 private:
  void emit(const TargetRule& rule, std::string_view event, const nlohmann::json& payload, EmitDone done);

  const WebViewRegistry& registry_;
  // Shared with evaluations still in flight, which may finish after the bus is gone.
  std::shared_ptr<JsListenerTable> listeners_ = std::make_shared<JsListenerTable>();
};

}  // namespace tovrel::bridge
