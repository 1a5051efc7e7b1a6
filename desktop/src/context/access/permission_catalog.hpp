#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "context/access/access_authority.hpp"

namespace tovrel::context {

// One built-in command group as the catalog describes it. The catalog is the
// single place where the groups' command names are written down; the command
// groups that route page calls read their names from here.
struct CatalogGroup {
  std::string_view name;                                  // the group's page name, as in "plugin:<name>|<command>"
  std::span<const std::string_view> commands;             // in catalog order
  std::span<const std::string_view> default_permissions;  // in stored order
};

// The nine command groups of the catalog, in the order of their keys.
std::span<const CatalogGroup> catalog_groups();

// The group with that page name, or nullptr.
const CatalogGroup* find_catalog_group(std::string_view name);

// "core:" + the group's page name.
std::string catalog_key(std::string_view group_name);

// "allow-" / "deny-" + the command with every "_" written as "-".
std::string allow_permission_id(std::string_view command);
std::string deny_permission_id(std::string_view command);

// The whole catalog: the aggregate "core" entry and one entry per group.
std::map<std::string, GroupPermissions> build_permission_catalog();

}  // namespace tovrel::context
