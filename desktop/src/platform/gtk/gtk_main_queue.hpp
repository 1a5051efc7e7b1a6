#pragma once

#include <cstdint>
#include <functional>

namespace tovrel::platform::gtk {

// Runs task once on the main loop, after what was posted before it. Any thread.
void post_to_main_loop(std::function<void()> task);
// The same, once delay_ms have passed.
void post_to_main_loop_after(std::uint32_t delay_ms, std::function<void()> task);

}  // namespace tovrel::platform::gtk
