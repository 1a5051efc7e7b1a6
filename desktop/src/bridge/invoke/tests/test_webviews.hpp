#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/webview_registry.hpp"

namespace tovrel::bridge::testing {

// A registry of pretend web views that records every script evaluated in them.
class TestWebViews final : public WebViewRegistry {
 public:
  void add(const std::string& window_label, const std::string& webview_label);
  void remove(const std::string& webview_label);
  std::vector<std::string> scripts(const std::string& webview_label) const;

  std::vector<WebViewEntry> snapshot() const override;
  std::optional<WebViewEntry> find(std::string_view webview_label) const override;

 private:
  struct Record {
    std::string window_label;
    std::vector<std::string> scripts;
  };
  WebViewEntry entry(const std::string& webview_label, const Record& record) const;

  mutable std::mutex mutex_;
  // Evaluators handed out by the const lookups record into it.
  mutable std::map<std::string, Record, std::less<>> records_;
};

}  // namespace tovrel::bridge::testing
