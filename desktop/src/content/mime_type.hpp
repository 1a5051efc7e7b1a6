#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tovrel::content {

// The MIME type local content is labelled with: mostly from the extension
// of the requested path, for some extensions and for unknown ones from the
// bytes' signature.
std::string choose_mime_type(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace tovrel::content
