#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "bridge/call.hpp"

namespace tovrel::bridge {

// Replies built without throwing: text that is not valid UTF-8, which can
// come from a page or a file name, is written with U+FFFD in its place.
CallReply json_reply(const nlohmann::json& value);
CallReply failure_reply(std::string_view message);

}  // namespace tovrel::bridge
