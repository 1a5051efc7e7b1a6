/*
 * Keeps a map from web view label to window label and evaluated scripts, and hands out entries
 * whose evaluators append to that map. An evaluator looks its label up again when it runs, so a
 * script sent after remove is dropped while its callback still gets success. Evaluators hold a
 * plain pointer to this object, which must outlive them.
 */
#include "test_webviews.hpp"

namespace tovrel::bridge::testing {

void TestWebViews::add(const std::string& window_label, const std::string& webview_label) {
  const std::lock_guard lock(mutex_);
  // Adding a label again replaces its record, so scripts recorded earlier under it are gone.
  records_[webview_label] = {window_label, {}};
}

void TestWebViews::remove(const std::string& webview_label) {
  const std::lock_guard lock(mutex_);
  records_.erase(webview_label);
}

std::vector<std::string> TestWebViews::scripts(const std::string& webview_label) const {
  const std::lock_guard lock(mutex_);
  const auto found = records_.find(webview_label);
  return found == records_.end() ? std::vector<std::string>{} : found->second.scripts;
}

std::vector<WebViewEntry> TestWebViews::snapshot() const {
  const std::lock_guard lock(mutex_);
  std::vector<WebViewEntry> entries;
  for (const auto& [label, record] : records_) entries.push_back(entry(label, record));
  return entries;
}

std::optional<WebViewEntry> TestWebViews::find(std::string_view webview_label) const {
  const std::lock_guard lock(mutex_);
  const auto found = records_.find(webview_label);
  if (found == records_.end()) return std::nullopt;
  return entry(found->first, found->second);
}

WebViewEntry TestWebViews::entry(const std::string& webview_label, const Record& record) const {
  auto evaluate = [this, webview_label](std::string script, EvaluationDone done) {
    {
      // The inner block releases the lock before done runs, since a callback that calls scripts or
      // find would lock the same non-recursive mutex.
      const std::lock_guard lock(mutex_);
      const auto found = records_.find(webview_label);
      if (found != records_.end()) found->second.scripts.push_back(std::move(script));
    }
    if (done) done(Result<void>{});
  };
  return {record.window_label, webview_label, evaluate};
}

}  // namespace tovrel::bridge::testing
