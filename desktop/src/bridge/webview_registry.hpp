#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/call.hpp"

namespace tovrel::bridge {

// A live web view as the bridge sees it: its labels and a way to run script in it.
struct WebViewEntry {
  std::string window_label;
  std::string webview_label;
  ScriptEvaluator evaluate;
};

// The window shell's web views, looked up by label. Thread-safe.
class WebViewRegistry {
 public:
  virtual ~WebViewRegistry() = default;
  virtual std::vector<WebViewEntry> snapshot() const = 0;
  virtual std::optional<WebViewEntry> find(std::string_view webview_label) const = 0;
};

}  // namespace tovrel::bridge
