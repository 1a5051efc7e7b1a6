#pragma once

#include <cstdint>
#include <span>

namespace tovrel::embedded {

// The floor's user script.
std::span<const std::uint8_t> floor_bridge_js();
// The body the floor's scheme answers page fetches with.
std::span<const std::uint8_t> floor_local_page();

}  // namespace tovrel::embedded
