#pragma once

#include <cstdint>

namespace tovrel::bridge {

// The next listener id from the one process-wide counter, which starts at 0
// and never resets, so an id is never handed out twice.
std::uint32_t next_listener_id();

}  // namespace tovrel::bridge
