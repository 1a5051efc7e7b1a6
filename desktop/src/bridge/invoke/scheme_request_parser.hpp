#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "bridge/call.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::bridge {

// The command a page-call request names: its URI's path after the leading
// "/", percent-decoded, with malformed UTF-8 replaced by U+FFFD.
std::string command_from_uri(std::string_view uri);

// Reads one POST of the page-call scheme into a call, checking the content
// type, the key, the Origin, the callback and error ids and then the body,
// in that order; the first check that fails gives the message for the page.
// The call's url is the Origin header's value; its web view labels are left
// for the caller, which knows the web view.
std::variant<BridgeCall, std::string> parse_scheme_request(const platform::SchemeRequest& request);

}  // namespace tovrel::bridge
