/*
 * Fills in the program's fixed names and description around the version it is given, which is
 * moved into the result.
 */
#include "context/package_identity.hpp"

#include <utility>

namespace tovrel::context {

PackageIdentity host_package_identity(SemanticVersion version) {
  return {
      .name = "Tovrel Terminal",
      .version = std::move(version),
      .authors = "Tovrel Terminal",
      .description = "Tovrel Terminal Desktop App",
      .package_name = "tovrel-terminal",
  };
}

}  // namespace tovrel::context
