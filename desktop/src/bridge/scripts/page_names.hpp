#pragma once

#include <string_view>

namespace tovrel::bridge {

// The os name that pages are told; it picks the platform branches of the
// page scripts.
inline constexpr std::string_view page_os_name = "linux";

// The global that holds the page side of the bridge.
inline constexpr std::string_view internals_global = "__SHELL_INTERNALS__";

// The page's listener table and the dispatch function that reads it.
inline constexpr std::string_view listeners_object_global = "__internal_unstable_listeners_object_id__";
inline constexpr std::string_view listeners_function_global = "__internal_unstable_listeners_function_id__";

// The one command that may always use the custom scheme, whatever the page.
inline constexpr std::string_view channel_fetch_command = "plugin:__SHELL_CHANNEL__|fetch";

}  // namespace tovrel::bridge
