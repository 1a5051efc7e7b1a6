#include "context/access/access_list.hpp"

#include "context/access/permission_catalog.hpp"

namespace tovrel::context {

AccessAuthority make_access_authority() {
  AccessAuthority authority;
  authority.permission_catalog = build_permission_catalog();
  // The allowed, denied and scope tables stay empty and the application
  // declares no permissions for commands of its own.
  authority.has_app_manifest = false;
  return authority;
}

}  // namespace tovrel::context
