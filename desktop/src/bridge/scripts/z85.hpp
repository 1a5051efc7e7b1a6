#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tovrel::bridge {

// Z85 (ZeroMQ RFC 32): every 4 bytes become 5 characters of an alphabet that
// holds neither a backslash nor a quote. Throws std::invalid_argument when
// the input length is not a multiple of 4, which the encoding cannot express.
std::string z85_encode(std::span<const std::uint8_t> bytes);

}  // namespace tovrel::bridge
