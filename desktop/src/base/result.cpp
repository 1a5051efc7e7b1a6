/*
 * Reports a misread Result on stderr as one line, with the error's message if it has one, then
 * aborts.
 */
#include "base/result.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tovrel {

void abort_on_misread_result(std::string_view misread, std::string_view error_message) {
  std::string report = "read " + std::string(misread);
  if (!error_message.empty()) report += ": " + std::string(error_message);
  report += "\n";
  // Written by length, so a NUL inside the message does not cut the report short.
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::abort();
}

}  // namespace tovrel
