#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrel::bridge {

// A decimal unsigned 32-bit number with an optional leading "+", as the id
// headers carry them: "+42" is 42; "-1", "4294967296", "" and "4a" are not numbers.
std::optional<std::uint32_t> parse_decimal_u32(std::string_view text);

// The essence of a media type, "type/subtype" in lower case, with any
// parameters dropped; nothing when the text is not a media type.
std::optional<std::string> media_type_essence(std::string_view text);

}  // namespace tovrel::bridge
