#pragma once

#include <string_view>

namespace tovrel::fuzz {

// Ends the run when a property a target checks does not hold, so that a
// wrong result is kept as a finding just like a crash. detail is printed
// with the failure, escaped so that any bytes stay readable.
void check(bool holds, std::string_view property, std::string_view detail = {});

}  // namespace tovrel::fuzz
