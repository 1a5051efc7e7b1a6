#pragma once

#include <string_view>

namespace tovrel::entry {

inline constexpr int fatal_exit_status = 101;

// Writes one fatal report for the running thread to standard error and ends
// the process with status 101. Every start-up failure ends here.
[[noreturn]] void fatal(std::string_view message);

// Only the report, for a thread whose failure the main thread turns into the
// exit: the context-creation worker, named in full since Linux shortens
// thread names to 15 characters.
void write_fatal_report(std::string_view thread_name, std::string_view message);

}  // namespace tovrel::entry
