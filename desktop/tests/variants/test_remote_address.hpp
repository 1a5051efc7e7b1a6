#pragma once

#include <string>

namespace tovrel::test_variants {

// Test programs take the loopback server's address from the environment, so
// each test may run its server on a free port.
std::string remote_address_from_environment();

}  // namespace tovrel::test_variants
