#pragma once

#include <string>

#include "context/semantic_version.hpp"

namespace tovrel::context {

// Who the program is, as the About panel and the packaging tools tell it.
struct PackageIdentity {
  std::string name;
  SemanticVersion version;
  std::string authors;
  std::string description;
  std::string package_name;  // the executable's package name
};

// The host's identity around an already parsed version.
PackageIdentity host_package_identity(SemanticVersion version);

}  // namespace tovrel::context
