#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrel::e2e {

// What /proc tells about the processes a program under test starts for itself, such
// as a web engine's content and network processes, which no test launches directly.

// Every process below `ancestor` in the process tree, children before grandchildren.
std::vector<pid_t> descendants_of(pid_t ancestor);

// The kernel's short name of the process (at most 15 characters of its executable's
// name), or nothing once it has gone.
std::optional<std::string> process_name(pid_t pid);

// The descendants of `ancestor` whose short name is `name`.
std::vector<pid_t> descendants_named(pid_t ancestor, const std::string& name);

// Kills every web content process of the engine below `host` with SIGKILL, as a crash
// would end them, and says how many there were. A sandboxed host runs them as its
// grandchildren, not its children.
std::size_t kill_web_processes(pid_t host);

// The process's resident anonymous memory (its heap and stacks, without mapped
// files, which other processes share and move), in KiB, or nothing once it has gone.
std::optional<std::uint64_t> resident_anonymous_kib(pid_t pid);

// The processor time the process has used so far, user and system together, or
// nothing once it has gone.
std::optional<std::chrono::milliseconds> processor_time(pid_t pid);

}  // namespace tovrel::e2e
