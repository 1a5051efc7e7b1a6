/*
 * Splits a command name into views of the caller's string, so the result is valid no longer than
 * that string.
 */
#include "bridge/access/command_name.hpp"

namespace tovrel::bridge {

CommandName split_command(std::string_view full_name) {
  constexpr std::string_view group_prefix = "plugin:";
  if (!full_name.starts_with(group_prefix)) return {std::nullopt, full_name};
  const std::string_view rest = full_name.substr(group_prefix.size());
  const std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return {rest, {}};
  const std::string_view after = rest.substr(bar + 1);
  // For "plugin:a|b|c", after is "b|c" and the command is "b".
  return {rest.substr(0, bar), after.substr(0, after.find('|'))};
}

}  // namespace tovrel::bridge
