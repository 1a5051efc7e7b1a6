#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace tovrel::bridge {

// How deeply a page's JSON may nest. Reading any depth is safe, but writing
// a value back out recurses once per level, and a page could send enough
// levels to exhaust the stack of whoever writes it.
inline constexpr std::size_t page_json_depth_limit = 1024;

// Reads JSON text that a page sent, or gives the reason it is refused.
std::variant<nlohmann::json, std::string> parse_page_json(std::string_view text);

}  // namespace tovrel::bridge
