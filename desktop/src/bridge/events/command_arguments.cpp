/*
 * Reads typed values out of a call's JSON body, or produces errors worded for the page. The
 * checked readers go through required, which tests the shape of the body and finds the key, and
 * then test the value itself. optional_json skips that path and reports no error.
 */
#include "bridge/events/command_arguments.hpp"

#include <limits>

#include "bridge/events/event_name.hpp"

namespace tovrel::bridge {
namespace {

std::string invalid_type(const nlohmann::json& value, std::string_view expected) {
  return "invalid type: " + std::string(value.type_name()) + ", expected " + std::string(expected);
}

}  // namespace

// The command is copied but the body is only referenced, so the body must outlive this object.
CommandArguments::CommandArguments(std::string_view command, const CallBody& body) : command_(command), body_(body) {}

Error CommandArguments::invalid(std::string_view key, std::string_view detail) const {
  return {"invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + std::string(detail)};
}

// The pointer leads into the body itself. A key holding null counts as present here; the type
// checks of the callers then refuse it.
Result<const nlohmann::json*> CommandArguments::required(std::string_view key) const {
  const auto* arguments = std::get_if<nlohmann::json>(&body_);
  if (arguments == nullptr) return invalid(key, "expected JSON arguments, found raw bytes");
  if (!arguments->is_object()) return invalid(key, invalid_type(*arguments, "an object of named arguments"));
  const auto found = arguments->find(key);
  if (found == arguments->end()) {
    return Error{"command " + command_ + " missing required key " + std::string(key)};
  }
  return &*found;
}

Result<std::string> CommandArguments::event_name(std::string_view key) const {
  TOVREL_TRY(const nlohmann::json* value, required(key));
  const nlohmann::json& name = *value;
  if (!name.is_string()) return invalid(key, invalid_type(name, "a string"));
  if (!is_valid_event_name(name.get_ref<const std::string&>())) return invalid(key, invalid_event_name_message);
  return name.get<std::string>();
}

Result<EmitTarget> CommandArguments::target(std::string_view key) const {
  TOVREL_TRY(const nlohmann::json* value, required(key));
  auto parsed = emit_target_from_json(*value);
  if (!parsed) return invalid(key, parsed.error().message);
  return std::move(parsed).value();
}

Result<std::uint32_t> CommandArguments::unsigned32(std::string_view key) const {
  TOVREL_TRY(const nlohmann::json* value, required(key));
  const nlohmann::json& number = *value;
  if (!number.is_number_integer()) return invalid(key, invalid_type(number, "an unsigned 32-bit integer"));
  constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
  // A JSON integer may be stored as signed or unsigned, so each form is compared in its own type.
  // The check comes before the narrowing read: 4294967295 passes, while 4294967296, which would
  // wrap to 0, and -1 are refused.
  const bool in_range = number.is_number_unsigned()
                            ? number.get<std::uint64_t>() <= largest
                            : number.get<std::int64_t>() >= 0 && number.get<std::int64_t>() <= std::int64_t{largest};
  if (!in_range) return invalid(key, "invalid value: " + number.dump() + ", expected an unsigned 32-bit integer");
  return number.get<std::uint32_t>();
}

// Raw bytes, a body that is not an object, a missing key and a real null all give null, so the
// caller cannot tell them apart.
nlohmann::json CommandArguments::optional_json(std::string_view key) const {
  const auto* arguments = std::get_if<nlohmann::json>(&body_);
  if (arguments == nullptr || !arguments->is_object()) return nullptr;
  const auto found = arguments->find(key);
  return found == arguments->end() ? nlohmann::json(nullptr) : *found;
}

}  // namespace tovrel::bridge
