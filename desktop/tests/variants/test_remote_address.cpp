/*
 * Reads the remote address from TOVREL_TEST_REMOTE_URL, throwing when it is unset or empty instead
 * of using a default.
 */
#include "test_remote_address.hpp"

#include <cstdlib>
#include <stdexcept>

namespace tovrel::test_variants {

std::string remote_address_from_environment() {
  const char* address = std::getenv("TOVREL_TEST_REMOTE_URL");
  if (address == nullptr || *address == '\0') throw std::runtime_error("TOVREL_TEST_REMOTE_URL is not set");
  return address;
}

}  // namespace tovrel::test_variants
