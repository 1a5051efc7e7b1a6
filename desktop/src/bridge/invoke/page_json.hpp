#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace tovrel::bridge {

// How deeply a page's JSON may nest. Reading any depth is safe, but writing
// a value back out recurses once per level, and a page could send enough
// levels to exhaust the stack of whoever writes it.
inline constexpr std::size_t page_json_depth_limit = 1024;

// The most a page may send in one call, body or message. Anything longer is
// refused before it is read further, so that no page can make the host hold
// much more than this at once.
inline constexpr std::size_t page_call_size_limit = std::size_t{64} << 20;
inline constexpr std::string_view page_call_too_large = "a page call larger than 64 MiB is refused";

// The bodies of all page calls not yet answered, together; a call whose body
// does not fit beside them is refused.
inline constexpr std::size_t page_calls_in_flight_limit = 2 * page_call_size_limit;
inline constexpr std::string_view page_calls_in_flight_too_large =
    "page calls not yet answered hold 128 MiB already; this call is refused";

// Reads JSON text that a page sent, or fails with the reason it is refused.
Result<nlohmann::json> parse_page_json(std::string_view text);

}  // namespace tovrel::bridge
