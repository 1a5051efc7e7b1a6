/*
 * Queues scripts until the first navigation commits, then flushes them in order and passes later
 * ones straight through.
 */
#include "ui/shell/pending_scripts.hpp"

namespace tovrel::ui {

void PendingScripts::evaluate(std::string script, bridge::EvaluationDone done) {
  if (committed_) {
    run_(script, std::move(done));
    return;
  }
  held_.push_back({std::move(script), std::move(done)});
}

void PendingScripts::did_commit_first_navigation() {
  if (committed_) return;
  // Set before the loop, so a script requested while the held ones run goes straight to run_
  // instead of into a queue that is never flushed again.
  committed_ = true;
  auto held = std::move(held_);
  held_.clear();
  for (auto& item : held) run_(item.script, std::move(item.done));
}

}  // namespace tovrel::ui
