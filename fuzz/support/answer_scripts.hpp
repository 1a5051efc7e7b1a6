#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tovrel::fuzz {

// What a page would receive from an answer script, read back the way its
// engine would: the callback id, and the value of the argument.
struct CallbackCall {
  std::uint32_t id = 0;
  nlohmann::json argument;
};

// Reads "window.__SHELL_INTERNALS__.runCallback(<id>, <argument>)", whose
// argument is JSON text or JSON.parse('<literal>'). Fails the run when the
// script has any other shape, since the page would then run something else.
CallbackCall read_callback_script(std::string_view script);

// Reads "console.error(<JSON string>)" the same way.
std::string read_console_error_script(std::string_view script);

// The value of JSON text; fails the run when it is not JSON.
nlohmann::json read_json(std::string_view text, std::string_view what);

}  // namespace tovrel::fuzz
