/*
 * Keeps the entries of the live web views in a map by label, behind one mutex that each method
 * holds for its whole run. Lookups hand out copies, so callers work without the lock, on what was
 * true at the time of the call.
 */
#include "ui/shell/webview_directory.hpp"

namespace tovrel::ui {

void WebViewDirectory::add(bridge::WebViewEntry entry) {
  std::lock_guard guard(lock_);
  // Copied first, because the entry that holds it is moved in the next call. An entry with a known
  // label replaces the old one.
  auto label = entry.webview_label;
  entries_.insert_or_assign(std::move(label), std::move(entry));
}

void WebViewDirectory::remove(std::string_view webview_label) {
  std::lock_guard guard(lock_);
  // An unknown label is ignored, so removing twice does no harm.
  if (auto found = entries_.find(webview_label); found != entries_.end()) entries_.erase(found);
}

std::vector<bridge::WebViewEntry> WebViewDirectory::snapshot() const {
  std::lock_guard guard(lock_);
  std::vector<bridge::WebViewEntry> entries;
  entries.reserve(entries_.size());
  for (const auto& [label, entry] : entries_) entries.push_back(entry);
  return entries;
}

std::optional<bridge::WebViewEntry> WebViewDirectory::find(std::string_view webview_label) const {
  std::lock_guard guard(lock_);
  const auto found = entries_.find(webview_label);
  if (found == entries_.end()) return std::nullopt;
  // The copy is made before the guard lets go of the lock.
  return found->second;
}

}  // namespace tovrel::ui
