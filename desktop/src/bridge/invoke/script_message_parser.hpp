#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "bridge/call.hpp"

namespace tovrel::bridge {

// Reads the JSON string a page posts to the "ipc" message handler into a
// call. The message is an object with the fields cmd, callback, error,
// payload, options and __SHELL_INVOKE_KEY__ (other fields are ignored), or an
// array of those six values in that order. options may be absent or null; its
// headers become the call's headers. The payload is always the JSON body.
// The call's url and web view labels are left for the caller.
std::variant<BridgeCall, std::string> parse_script_message(std::string_view body);

}  // namespace tovrel::bridge
