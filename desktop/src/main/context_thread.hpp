#pragma once

#include <functional>
#include <optional>

#include "context/app_context.hpp"

namespace tovrel::entry {

inline constexpr const char* context_thread_name = "generated shell context creation";
inline constexpr std::size_t context_thread_stack_bytes = 8 * 1024 * 1024;

// Builds the application context on its own thread with an explicit 8 MiB
// stack, so no environment default decides whether a deep build fits, and
// waits for it. Returns nothing when the build failed; its report is written.
std::optional<context::AppContext> create_context_on_worker(std::function<context::AppContext()> build);

}  // namespace tovrel::entry
