/*
 * Writes fatal reports to standard error and, for fatal, ends the process straight after.
 */
#include "main/fatal.hpp"

#include <pthread.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tovrel::entry {
namespace {

std::string current_thread_name() {
  std::array<char, 64> name{};
  if (pthread_getname_np(pthread_self(), name.data(), name.size()) != 0) return "unknown";
  return name.data();
}

}  // namespace

void write_fatal_report(std::string_view thread_name, std::string_view message) {
  // Joined into one string so that the report goes out in a single write.
  const std::string report = "fatal error in thread '" + std::string(thread_name) + "': " + std::string(message) + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
}

void fatal(std::string_view message) {
  write_fatal_report(current_thread_name(), message);
  // Skips static destructors and atexit handlers, so nothing else runs after the report.
  std::_Exit(fatal_exit_status);
}

}  // namespace tovrel::entry
