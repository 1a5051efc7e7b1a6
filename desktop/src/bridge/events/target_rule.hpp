#pragma once

#include <string>

#include "bridge/events/emit_target.hpp"

namespace tovrel::bridge {

// Decides which listeners an emitted event reaches.
class TargetRule {
 public:
  // Every listener: emit to everything, and emit_to with kind Any.
  static TargetRule everything();
  static TargetRule to(const EmitTarget& target);
  // Window events: listeners on Window or WebviewWindow with this label.
  static TargetRule of_window(std::string label);
  // Web view drag events: listeners on Webview or WebviewWindow with this label.
  static TargetRule of_webview(std::string label);

  // Whether a listener with this target receives the event; Any always does.
  bool passes(const EmitTarget& listener) const;
  // Whether the rule itself selects the listener, leaving out the pass that
  // every Any listener gets.
  bool selects(const EmitTarget& listener) const;

 private:
  TargetRule(unsigned accepted_kinds, bool match_label, std::string label);

  unsigned accepted_kinds_;
  bool match_label_;
  std::string label_;
};

}  // namespace tovrel::bridge
