/*
 * Plain data types for the access list, from single permissions up to AccessAuthority, which holds
 * everything by key. They check nothing themselves, so whoever fills them keeps the keys and
 * identifiers in step. The maps are ordered, so walking them gives key order.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovrel::context {

struct ScopeValues {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

// One grant of one command.
struct GrantEntry {
  struct Local {};
  struct Remote {
    std::string url_pattern;  // source text of a URL pattern
  };
  // Local is the first alternative and the default, so an entry is remote only when a URL pattern
  // is set on purpose.
  std::variant<Local, Remote> context = Local{};
  std::vector<std::string> window_patterns;
  std::vector<std::string> webview_patterns;
  std::optional<std::uint64_t> scope_id;
};

// In the built catalog each permission fills just one of the two command lists, and the optional
// fields stay empty.
struct CommandPermission {
  std::optional<std::uint32_t> version;
  std::string identifier;
  std::optional<std::string> description;
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<ScopeValues> scope;
  std::optional<std::vector<std::string>> platforms;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> permissions;
};

// The default set has its own field and is not an element of permission_sets.
struct GroupPermissions {
  PermissionSet default_set;
  std::map<std::string, CommandPermission> permissions;
  std::map<std::string, PermissionSet> permission_sets;
  std::optional<nlohmann::json> scope_schema;
};

// The compiled-in access list for page-to-native calls.
struct AccessAuthority {
  std::map<std::string, GroupPermissions> permission_catalog;
  std::map<std::string, std::vector<GrantEntry>> allowed;
  std::map<std::string, std::vector<GrantEntry>> denied;
  std::map<std::uint64_t, ScopeValues> command_scopes;
  std::map<std::string, ScopeValues> group_scopes;
  bool has_app_manifest = false;
};

}  // namespace tovrel::context
