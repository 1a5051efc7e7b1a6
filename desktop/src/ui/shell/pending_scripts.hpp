#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovrel::ui {

// Holds scripts asked for before a web view's first navigation commits, when
// there is no document to run them in, and runs them in order once it does.
class PendingScripts {
 public:
  using Run = std::function<void(const std::string& script, std::function<void(std::optional<std::string>)> done)>;

  explicit PendingScripts(Run run) : run_(std::move(run)) {}

  void evaluate(std::string script, std::function<void(std::optional<std::string>)> done);
  void did_commit_first_navigation();

 private:
  struct Held {
    std::string script;
    std::function<void(std::optional<std::string>)> done;
  };
  Run run_;
  bool committed_ = false;
  std::vector<Held> held_;
};

}  // namespace tovrel::ui
