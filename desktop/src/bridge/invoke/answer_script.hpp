#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/call.hpp"

namespace tovrel::bridge {

// Above this many bytes an object or array answer is handed to the page as
// JSON.parse of a string literal, which engines read faster than a literal.
inline constexpr std::size_t json_parse_threshold = 10240;
// The longest string literal the page's engine accepts, 2^30 - 3 bytes.
inline constexpr std::size_t longest_script_string = 1073741821;

// window.__SHELL_INTERNALS__.runCallback(<id>, <argument>)
std::string run_callback_script(std::uint32_t id, std::string_view argument);

// A JSON value written as a script argument, wrapped in JSON.parse when it
// is a large object or array.
std::string json_callback_argument(std::string_view json_text);

// A JSON array of the byte values: [1,2,3].
std::string byte_array_json(const Bytes& bytes);

// The script that answers a message-transport call: the success callback
// with the value, or the error callback with the failure. An answer whose
// JSON text is not valid JSON is never spliced into the script; the error
// callback gets a message saying so instead.
std::string answer_script(const CallReply& reply, std::uint32_t callback, std::uint32_t error);

// console.error(<message as a JSON string>), for a message that could not be read.
std::string console_error_script(std::string_view message);

// The JSON string of any text; malformed UTF-8 becomes U+FFFD.
std::string json_string(std::string_view text);

}  // namespace tovrel::bridge
