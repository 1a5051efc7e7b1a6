/*
 * Stands in for the web view registry in tests: scripts are stored instead of run, and the test
 * decides how an evaluation ends. Views are set up with add, then reached through evaluators that
 * snapshot, find and calling hand out for a label. A view that holds its answers keeps the
 * completion callbacks until answer_held releases them one at a time. Evaluators point back to the
 * registry, so it must outlive them.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/command_group.hpp"
#include "bridge/webview_registry.hpp"

namespace tovrel::bridge::testing {

// Web views that record what is evaluated in them. Each answers at once,
// with its failure if it has one, unless it holds its answers until told.
class FakeRegistry final : public WebViewRegistry {
 public:
  struct View {
    std::string window_label;
    std::vector<std::string> evaluated;
    std::optional<std::string> failure;
    bool holds_answers = false;
    std::vector<EvaluationDone> held;
  };

  // Add a label once: a second add replaces its View but lists the label twice in order_. The
  // returned reference stays valid while other views come and go, because std::map does not move
  // its nodes.
  View& add(const std::string& window_label, const std::string& webview_label) {
    order_.push_back(webview_label);
    return views_[webview_label] = View{window_label, {}, {}, false, {}};
  }
  View& view(const std::string& webview_label) const { return views_.at(webview_label); }
  void remove(const std::string& webview_label) {
    views_.erase(webview_label);
    std::erase(order_, webview_label);
  }
  void forget_evaluated() {
    for (auto& [label, view] : views_) view.evaluated.clear();
  }
  // Answers the oldest held evaluation of a web view.
  void answer_held(const std::string& webview_label, std::optional<std::string> error = std::nullopt) {
    // At least one evaluation must be held, as front has no meaning on an empty vector. The
    // callback leaves the list before it runs, so it may itself start another evaluation that is
    // held.
    auto& held = view(webview_label).held;
    auto done = std::move(held.front());
    held.erase(held.begin());
    done(evaluated(std::move(error)));
  }

  ScriptEvaluator evaluator(const std::string& webview_label) const {
    return [this, webview_label](std::string script, EvaluationDone done) {
      // The view is looked up at evaluation time, so later changes to failure or holds_answers
      // take effect, and evaluating after remove throws std::out_of_range.
      View& target = view(webview_label);
      target.evaluated.push_back(std::move(script));
      if (target.holds_answers) {
        target.held.push_back(std::move(done));
      } else if (done) {
        done(evaluated(target.failure));
      }
    };
  }

  static Result<void> evaluated(std::optional<std::string> failure) {
    if (failure) return Error{std::move(*failure)};
    return {};
  }

  CallingWebView calling(const std::string& webview_label) const {
    return {view(webview_label).window_label, webview_label, evaluator(webview_label)};
  }

  std::vector<WebViewEntry> snapshot() const override {
    std::vector<WebViewEntry> entries;
    for (const auto& label : order_) entries.push_back(entry(label));
    return entries;
  }
  std::optional<WebViewEntry> find(std::string_view webview_label) const override {
    const auto found = views_.find(std::string(webview_label));
    if (found == views_.end()) return std::nullopt;
    return entry(found->first);
  }

 private:
  WebViewEntry entry(const std::string& label) const {
    return {views_.at(label).window_label, label, evaluator(label)};
  }

  // Evaluating records into the view, which a const snapshot hands out.
  mutable std::map<std::string, View> views_;
  std::vector<std::string> order_;
};

}  // namespace tovrel::bridge::testing
