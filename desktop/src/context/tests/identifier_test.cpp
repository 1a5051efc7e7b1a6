#include "context/identifier.hpp"

#include <gtest/gtest.h>

namespace tovrel::context {
namespace {

TEST(IdentifierFromHost, ReversesTheHostName) {
  const struct {
    const char* host;
    const char* identifier;
  } cases[] = {
      {"terminal.tovrel.com", "com.tovrel.terminal"},
      {"Terminal.Tovrel.COM", "com.tovrel.terminal"},
      {"terminal.tovrel.com.", "com.tovrel.terminal"},
      {"a..b", "b.a"},
      {"localhost", "localhost"},
      {"127.0.0.1", "com.tovrel.terminal.test"},
      {"[::1]", "com.tovrel.terminal.test"},
      {"", "com.tovrel.terminal.test"},
      {".", "com.tovrel.terminal.test"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(identifier_from_host(test.host), test.identifier) << test.host;
  }
}

}  // namespace
}  // namespace tovrel::context
