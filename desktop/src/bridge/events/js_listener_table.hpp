#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/events/emit_target.hpp"
#include "bridge/events/target_rule.hpp"

namespace tovrel::bridge {

// The host's record of page listeners: web view label → event name →
// listener id → target. Thread-safe; the lock is held only for the lookup
// or change itself, never while a script runs.
class JsListenerTable {
 public:
  using IdsByWebView = std::map<std::string, std::vector<std::uint32_t>, std::less<>>;

  void add(std::string_view webview_label, std::string_view event, const EmitTarget& target, std::uint32_t id);
  // Removes the listener with this id under this event, in whatever web view.
  void remove(std::string_view event, std::uint32_t id);
  void remove_webview(std::string_view webview_label);

  // For each web view with listeners of the event that the rule passes,
  // their ids in ascending order.
  IdsByWebView collect(std::string_view event, const TargetRule& rule) const;
  // Whether any web view has a listener of the event that the rule selects.
  bool any_selected(std::string_view event, const TargetRule& rule) const;

 private:
  using ListenersById = std::map<std::uint32_t, EmitTarget>;
  using ListenersByEvent = std::map<std::string, ListenersById, std::less<>>;

  mutable std::mutex mutex_;
  std::map<std::string, ListenersByEvent, std::less<>> webviews_;
};

}  // namespace tovrel::bridge
