#pragma once

#include <functional>

#include "base/result.hpp"
#include "context/app_context.hpp"

namespace tovrel::entry {

inline constexpr const char* context_thread_name = "generated shell context creation";
inline constexpr std::size_t context_thread_stack_bytes = 8 * 1024 * 1024;

// Builds the application context on its own thread with an explicit 8 MiB
// stack, so no environment default decides whether a deep build fits, and
// waits for it. An exception the build lets out comes back as its Error,
// since none may leave the thread.
Result<context::AppContext> create_context_on_worker(std::function<Result<context::AppContext>()> build);

}  // namespace tovrel::entry
