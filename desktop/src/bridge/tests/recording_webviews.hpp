#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/command_group.hpp"
#include "bridge/webview_registry.hpp"
#include "platform/seam/scheme.hpp"

// What the bridge's tests and fuzzers stand in for the shell's web views
// with, and the small readers of what the bridge answered.
namespace tovrel::bridge::testing {

// Web views that record every script evaluated in them. Each answers at
// once, with its failure if it has one, unless it holds its answers until
// told. A script for a web view already removed is answered and not kept.
// Evaluators may run on any thread; set a view up before handing it out.
class RecordingWebViews final : public WebViewRegistry {
 public:
  struct View {
    std::string window_label;
    std::vector<std::string> evaluated;
    std::optional<std::string> failure;
    bool holds_answers = false;
    std::vector<EvaluationDone> held;
  };

  View& add(const std::string& window_label, const std::string& webview_label) {
    const std::lock_guard lock(mutex_);
    if (!views_.contains(webview_label)) order_.push_back(webview_label);
    return views_[webview_label] = View{window_label, {}, {}, false, {}};
  }
  View& view(const std::string& webview_label) const {
    const std::lock_guard lock(mutex_);
    return views_.at(webview_label);
  }
  void remove(const std::string& webview_label) {
    const std::lock_guard lock(mutex_);
    views_.erase(webview_label);
    std::erase(order_, webview_label);
  }
  // What was evaluated in a web view so far; nothing once it is removed.
  std::vector<std::string> evaluated(const std::string& webview_label) const {
    const std::lock_guard lock(mutex_);
    const auto found = views_.find(webview_label);
    return found == views_.end() ? std::vector<std::string>{} : found->second.evaluated;
  }
  void forget_evaluated() {
    const std::lock_guard lock(mutex_);
    for (auto& [label, view] : views_) view.evaluated.clear();
  }
  // Answers the oldest held evaluation of a web view.
  void answer_held(const std::string& webview_label, std::optional<std::string> error = std::nullopt) {
    EvaluationDone done;
    {
      const std::lock_guard lock(mutex_);
      auto& held = views_.at(webview_label).held;
      done = std::move(held.front());
      held.erase(held.begin());
    }
    done(outcome(std::move(error)));
  }

  ScriptEvaluator evaluator(const std::string& webview_label) const {
    return [this, webview_label](std::string script, EvaluationDone done) {
      std::optional<std::string> failure;
      {
        const std::lock_guard lock(mutex_);
        const auto found = views_.find(webview_label);
        if (found != views_.end()) {
          View& target = found->second;
          target.evaluated.push_back(std::move(script));
          if (target.holds_answers) {
            target.held.push_back(std::move(done));
            return;
          }
          failure = target.failure;
        }
      }
      // Answered outside the lock: an answer may evaluate the next script.
      if (done) done(outcome(std::move(failure)));
    };
  }

  CallingWebView calling(const std::string& webview_label) const {
    return {view(webview_label).window_label, webview_label, evaluator(webview_label)};
  }

  std::vector<WebViewEntry> snapshot() const override {
    const std::lock_guard lock(mutex_);
    std::vector<WebViewEntry> entries;
    for (const auto& label : order_) entries.push_back(entry(label));
    return entries;
  }
  std::optional<WebViewEntry> find(std::string_view webview_label) const override {
    const std::lock_guard lock(mutex_);
    const auto found = views_.find(std::string(webview_label));
    if (found == views_.end()) return std::nullopt;
    return entry(found->first);
  }

 private:
  static Result<void> outcome(std::optional<std::string> failure) {
    if (failure) return Error{std::move(*failure)};
    return {};
  }
  WebViewEntry entry(const std::string& label) const {
    return {views_.at(label).window_label, label, evaluator(label)};
  }

  mutable std::mutex mutex_;
  // Evaluating records into the view, which a const lookup hands out.
  mutable std::map<std::string, View, std::less<>> views_;
  std::vector<std::string> order_;
};

// A response's body as text.
inline std::string body_text(const platform::SchemeResponse& response) {
  return {response.body.begin(), response.body.end()};
}

// A responder that keeps every answer it is given, in order.
inline platform::SchemeResponder recording_into(std::vector<platform::SchemeResponse>& answers) {
  return [&answers](platform::SchemeResponse response) { answers.push_back(std::move(response)); };
}

}  // namespace tovrel::bridge::testing
