#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "base/result.hpp"

namespace tovrel::bridge {

// Where an event goes, or what a listener wants to hear.
struct EmitTarget {
  enum class Kind { Any, AnyLabel, App, Window, Webview, WebviewWindow };
  Kind kind = Kind::Any;
  std::string label;  // for AnyLabel, Window, Webview and WebviewWindow only

  static EmitTarget any() { return {Kind::Any, {}}; }
  static EmitTarget app() { return {Kind::App, {}}; }
  static EmitTarget labelled(Kind kind, std::string label) { return {kind, std::move(label)}; }

  bool operator==(const EmitTarget&) const = default;
};

bool has_label(EmitTarget::Kind kind);

// {"kind": "Window", "label": "main"}; "label" only for the kinds that name something.
nlohmann::json to_json(const EmitTarget& target);

// The target from its JSON form, or an error saying what is wrong with it.
Result<EmitTarget> emit_target_from_json(const nlohmann::json& value);

}  // namespace tovrel::bridge
