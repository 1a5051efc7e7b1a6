#pragma once

#include <string_view>

namespace tovrel::bridge {

// The os name that pages are told; it picks the platform branches of the
// page scripts.
inline constexpr std::string_view page_os_name = "linux";

// The global that holds the page side of the bridge.
inline constexpr std::string_view internals_global = "__SHELL_INTERNALS__";

// The engine's functions the page's-world scripts use after load, taken at
// document start.
inline constexpr std::string_view natives_global = "__SHELL_NATIVES__";

// The page's listener table and the dispatch function that reads it.
inline constexpr std::string_view listeners_object_global = "__internal_unstable_listeners_object_id__";
inline constexpr std::string_view listeners_function_global = "__internal_unstable_listeners_function_id__";

// The isolated script world of the top document that holds the invoke key
// and alone reaches the host's message handler.
inline constexpr std::string_view bridge_world_name = "shell-bridge";

// The events on which calls and answers cross between the page's world and
// the bridge's: a call, a string for the message handler, an answer, and the
// news that the custom scheme failed for good.
inline constexpr std::string_view call_event = "__SHELL_CALL__";
inline constexpr std::string_view post_event = "__SHELL_POST__";
inline constexpr std::string_view answer_event = "__SHELL_ANSWER__";
inline constexpr std::string_view fallback_event = "__SHELL_FALLBACK__";

// The one command that may always use the custom scheme, whatever the page.
inline constexpr std::string_view channel_fetch_command = "plugin:__SHELL_CHANNEL__|fetch";

}  // namespace tovrel::bridge
