#pragma once

#include <string_view>

namespace tovrel::bridge {

inline constexpr std::string_view invalid_event_name_message =
    "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";

// Letters and digits of any script, "-", "/", ":" and "_"; the empty name
// counts. Only such names are ever written into a page script.
bool is_valid_event_name(std::string_view name);

}  // namespace tovrel::bridge
