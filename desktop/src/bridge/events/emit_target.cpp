/*
 * Converts an EmitTarget to JSON and back. Both directions use the kind_names table for the name
 * and has_label for whether a label belongs to it. Reading checks the object, then the kind, then
 * the label, and the first problem becomes the error.
 */
#include "bridge/events/emit_target.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tovrel::bridge {
namespace {

using Kind = EmitTarget::Kind;

// The order here is also the order in the unknown-kind message. A kind without a row is written
// with an empty name and cannot be read back.
constexpr std::array<std::pair<Kind, std::string_view>, 6> kind_names{{
    {Kind::Any, "Any"},
    {Kind::AnyLabel, "AnyLabel"},
    {Kind::App, "App"},
    {Kind::Window, "Window"},
    {Kind::Webview, "Webview"},
    {Kind::WebviewWindow, "WebviewWindow"},
}};

std::string_view name_of(Kind kind) {
  for (const auto& [candidate, name] : kind_names) {
    if (candidate == kind) return name;
  }
  return {};
}

std::string unknown_kind_message(std::string_view given) {
  std::string message = "unknown variant `" + std::string(given) + "`, expected one of ";
  for (std::size_t i = 0; i < kind_names.size(); ++i) {
    if (i > 0) message += ", ";
    message += '`';
    message += kind_names[i].second;
    message += '`';
  }
  return message;
}

}  // namespace

// Lists the exceptions, so a newly added kind requires a label unless it is named here.
bool has_label(Kind kind) { return kind != Kind::Any && kind != Kind::App; }

nlohmann::json to_json(const EmitTarget& target) {
  nlohmann::json value{{"kind", name_of(target.kind)}};
  if (has_label(target.kind)) value["label"] = target.label;
  return value;
}

Result<EmitTarget> emit_target_from_json(const nlohmann::json& value) {
  if (!value.is_object()) {
    return Error{"invalid type: " + std::string(value.type_name()) + ", expected an object with a `kind`"};
  }
  const auto kind_field = value.find("kind");
  if (kind_field == value.end()) return Error{"missing field `kind`"};
  if (!kind_field->is_string()) {
    return Error{"invalid type: " + std::string(kind_field->type_name()) + ", expected a string for `kind`"};
  }
  const auto& kind_name = kind_field->get_ref<const std::string&>();
  for (const auto& [kind, name] : kind_names) {
    // The comparison is exact: "window" is not "Window".
    if (name != kind_name) continue;
    // A label sent with Any or App is dropped, not refused, so the result equals any() or app().
    if (!has_label(kind)) return EmitTarget{kind, {}};
    const auto label = value.find("label");
    if (label == value.end()) return Error{"missing field `label`"};
    if (!label->is_string()) {
      return Error{"invalid type: " + std::string(label->type_name()) + ", expected a string for `label`"};
    }
    return EmitTarget{kind, label->get<std::string>()};
  }
  return Error{unknown_kind_message(kind_name)};
}

}  // namespace tovrel::bridge
