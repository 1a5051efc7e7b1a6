#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bridge/call.hpp"

namespace tovrel::ui {

// Holds scripts asked for before a web view's first navigation commits, when
// there is no document to run them in, and runs them in order once it does.
class PendingScripts {
 public:
  using Run = std::function<void(const std::string& script, bridge::EvaluationDone done)>;

  explicit PendingScripts(Run run) : run_(std::move(run)) {}

  void evaluate(std::string script, bridge::EvaluationDone done);
  void did_commit_first_navigation();

 private:
  struct Held {
    std::string script;
    bridge::EvaluationDone done;
  };
  Run run_;
  bool committed_ = false;
  std::vector<Held> held_;
};

}  // namespace tovrel::ui
