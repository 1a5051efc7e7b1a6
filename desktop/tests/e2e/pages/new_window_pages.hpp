#pragma once

#include <cstdint>
#include <span>

// The pages of the new-window cases, embedded into their test program.
namespace tovrel::embedded {
// Opens the address in its query's "open" at load and reports "opener" with whether
// it got a window object back and its own path.
std::span<const std::uint8_t> e2e_new_window_opener_page();
// Reports "opened" with the label the bridge gives its window, if any.
std::span<const std::uint8_t> e2e_new_window_opened_page();
}  // namespace tovrel::embedded
