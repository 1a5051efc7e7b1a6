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
// Opens /<?transport>/callbacks_opened.html with the ids of two callbacks of its
// own, stops at checkpoint "opener", then reports "opener-callbacks".
std::span<const std::uint8_t> e2e_new_window_callbacks_opener_page();
// Calls with the opener's callback ids and reports "opened" with what reached it.
std::span<const std::uint8_t> e2e_new_window_callbacks_opened_page();
}  // namespace tovrel::embedded
