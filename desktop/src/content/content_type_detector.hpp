#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tovrel::content {

// Names the format of bytes from their leading signature. Bytes that match no
// signature but look like text are "text/plain"; nullopt means no idea,
// which is also the answer for no bytes at all.
std::optional<std::string_view> detect_content_type(std::span<const std::uint8_t> bytes);

}  // namespace tovrel::content
