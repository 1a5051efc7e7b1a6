/*
 * Keeps page listeners in nested maps and works out which of them a rule reaches. Removal prunes
 * inner maps that become empty, and lookups return copies, so a caller can use the ids after the
 * lock is released.
 */
#include "bridge/events/js_listener_table.hpp"

#include <algorithm>

namespace tovrel::bridge {

void JsListenerTable::add(std::string_view webview_label, std::string_view event, const EmitTarget& target,
                          std::uint32_t id) {
  const std::lock_guard lock(mutex_);
  // An entry that already exists is kept, so earlier listeners survive; only a repeated id has its
  // target replaced.
  auto webview = webviews_.try_emplace(std::string(webview_label)).first;
  auto listeners = webview->second.try_emplace(std::string(event)).first;
  listeners->second.insert_or_assign(id, target);
}

void JsListenerTable::remove(std::string_view event, std::uint32_t id) {
  const std::lock_guard lock(mutex_);
  // No label is given, so every web view is searched.
  for (auto webview = webviews_.begin(); webview != webviews_.end();) {
    auto& events = webview->second;
    if (const auto listeners = events.find(event); listeners != events.end()) {
      listeners->second.erase(id);
      if (listeners->second.empty()) events.erase(listeners);
    }
    // The iterator returned by erase keeps the loop valid after a web view with no events left is
    // dropped.
    webview = events.empty() ? webviews_.erase(webview) : std::next(webview);
  }
}

void JsListenerTable::remove_webview(std::string_view webview_label) {
  const std::lock_guard lock(mutex_);
  if (const auto webview = webviews_.find(webview_label); webview != webviews_.end()) webviews_.erase(webview);
}

JsListenerTable::IdsByWebView JsListenerTable::collect(std::string_view event, const TargetRule& rule) const {
  IdsByWebView collected;
  const std::lock_guard lock(mutex_);
  for (const auto& [webview_label, events] : webviews_) {
    const auto listeners = events.find(event);
    if (listeners == events.end()) continue;
    std::vector<std::uint32_t> ids;
    for (const auto& [id, target] : listeners->second) {
      if (rule.passes(target)) ids.push_back(id);
    }
    // Web views where no listener passes are left out, so no entry holds an empty list.
    if (!ids.empty()) collected.emplace(webview_label, std::move(ids));
  }
  return collected;
}

bool JsListenerTable::any_selected(std::string_view event, const TargetRule& rule) const {
  const std::lock_guard lock(mutex_);
  return std::any_of(webviews_.begin(), webviews_.end(), [&](const auto& webview) {
    const auto listeners = webview.second.find(event);
    if (listeners == webview.second.end()) return false;
    // Uses selects, not passes, so Any listeners do not count through their automatic pass.
    return std::any_of(listeners->second.begin(), listeners->second.end(),
                       [&](const auto& listener) { return rule.selects(listener.second); });
  });
}

}  // namespace tovrel::bridge
