#pragma once

#include <optional>
#include <string_view>

#include "bridge/scripts/page_names.hpp"

namespace tovrel::bridge {

// The group of channel_fetch_command, through which a page collects a channel
// message too large to hand over inline. Every page may call it; it only
// gives out data already queued for that page's own web view.
inline constexpr std::string_view channel_group_name = "__SHELL_CHANNEL__";

// A page call's command name taken apart. Names of built-in command groups
// read "plugin:" + group + "|" + command; anything else is an application
// command and keeps its full name.
struct CommandName {
  std::optional<std::string_view> group;
  // Within the group: up to the next "|" or the end, and empty when the name
  // has no "|" at all.
  std::string_view command;
};

CommandName split_command(std::string_view full_name);

}  // namespace tovrel::bridge
