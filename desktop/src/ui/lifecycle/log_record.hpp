#pragma once

#include <functional>
#include <string_view>

// Diagnostic records of the window shell. They go to a sink only when one is
// installed; the host installs none, so by default every record is dropped.
namespace tovrel::ui::log {

using Sink = std::function<void(std::string_view message)>;

// Any thread. An empty sink drops records again.
void set_sink(Sink sink);
void record(std::string_view message);

}  // namespace tovrel::ui::log
