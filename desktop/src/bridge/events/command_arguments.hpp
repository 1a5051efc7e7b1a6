#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/result.hpp"
#include "bridge/call.hpp"
#include "bridge/events/emit_target.hpp"

namespace tovrel::bridge {

// Reads the named arguments of one event command from the call's body. A
// failed argument's Error holds the text the page receives as the call's
// failure.
class CommandArguments {
 public:
  CommandArguments(std::string_view command, const CallBody& body);

  Result<std::string> event_name(std::string_view key) const;
  Result<EmitTarget> target(std::string_view key) const;
  Result<std::uint32_t> unsigned32(std::string_view key) const;
  // An absent or null value is the JSON null.
  nlohmann::json optional_json(std::string_view key) const;

 private:
  Result<const nlohmann::json*> required(std::string_view key) const;
  Error invalid(std::string_view key, std::string_view detail) const;

  std::string command_;
  const CallBody& body_;
};

}  // namespace tovrel::bridge
