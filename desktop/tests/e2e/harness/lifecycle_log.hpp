#pragma once

#include <string>
#include <vector>

namespace tovrel::e2e {

// The events a test build of the host writes to standard error, one line each, as
// "lifecycle: <event>", in the order written. Other lines are left out.
std::vector<std::string> lifecycle_events(const std::string& standard_error);

}  // namespace tovrel::e2e
