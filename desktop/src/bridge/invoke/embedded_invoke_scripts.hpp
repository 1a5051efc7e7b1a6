#pragma once

#include <cstdint>
#include <span>

namespace tovrel::embedded {

// js/channel_fetch.js, compiled in.
std::span<const std::uint8_t> invoke_script_channel_fetch();

}  // namespace tovrel::embedded
