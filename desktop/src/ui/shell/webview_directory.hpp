#pragma once

#include <map>
#include <mutex>
#include <string>

#include "bridge/webview_registry.hpp"

namespace tovrel::ui {

// The shell's live web views by label, readable from any thread, so the
// bridge can find a caller or a listener's web view without touching GTK.
class WebViewDirectory final : public bridge::WebViewRegistry {
 public:
  void add(bridge::WebViewEntry entry);
  void remove(std::string_view webview_label);

  std::vector<bridge::WebViewEntry> snapshot() const override;
  std::optional<bridge::WebViewEntry> find(std::string_view webview_label) const override;

 private:
  mutable std::mutex lock_;
  std::map<std::string, bridge::WebViewEntry, std::less<>> entries_;
};

}  // namespace tovrel::ui
