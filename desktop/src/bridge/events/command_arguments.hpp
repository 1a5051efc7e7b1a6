#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "bridge/call.hpp"
#include "bridge/events/emit_target.hpp"

namespace tovrel::bridge {

// A failed argument, with the text the page receives as the call's failure.
struct ArgumentFailure {
  std::string message;
};

template <typename T>
using Argument = std::variant<T, ArgumentFailure>;

// Reads the named arguments of one event command from the call's body.
class CommandArguments {
 public:
  CommandArguments(std::string_view command, const CallBody& body);

  Argument<std::string> event_name(std::string_view key) const;
  Argument<EmitTarget> target(std::string_view key) const;
  Argument<std::uint32_t> unsigned32(std::string_view key) const;
  // An absent or null value is the JSON null.
  nlohmann::json optional_json(std::string_view key) const;

 private:
  Argument<const nlohmann::json*> required(std::string_view key) const;
  ArgumentFailure invalid(std::string_view key, std::string_view detail) const;

  std::string command_;
  const CallBody& body_;
};

}  // namespace tovrel::bridge
