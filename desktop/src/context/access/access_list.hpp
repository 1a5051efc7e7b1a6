#pragma once

#include "context/access/access_authority.hpp"

namespace tovrel::context {

// The host's access list: the permission catalog and nothing granted. Every
// command-group call is refused, and so is every other call from a remote page.
AccessAuthority make_access_authority();

}  // namespace tovrel::context
