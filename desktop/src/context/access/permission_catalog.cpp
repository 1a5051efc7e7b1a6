/*
 * Turns the static group tables into the permission catalog. build_permission_catalog adds the
 * aggregate "core" entry first, then one entry per group from catalog_groups(), keyed by
 * catalog_key. Each command yields an allow and a deny permission whose identifiers come from the
 * same helpers that callers can use for lookups.
 */
#include "context/access/permission_catalog.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace tovrel::context {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view core_key = "core";
constexpr std::string_view default_set_id = "default";

// The aggregate entry's default set names the groups' default sets in this
// order, which differs from the key order of the groups themselves.
constexpr std::array core_default_groups{"path"sv,  "event"sv,     "window"sv, "webview"sv, "app"sv,
                                         "image"sv, "resources"sv, "menu"sv,   "tray"sv};

// With the prefix "allow-", the command "set_title" becomes "allow-set-title". The prefix is
// copied unchanged; only the command has its underscores replaced.
std::string permission_id(std::string_view prefix, std::string_view command) {
  std::string id(prefix);
  std::ranges::replace_copy(command, std::back_inserter(id), '_', '-');
  return id;
}

template <typename Strings>
std::vector<std::string> to_strings(const Strings& views) {
  return {views.begin(), views.end()};
}

// The default set is copied as written in the tables, without a check that its identifiers match
// the permissions generated below.
GroupPermissions group_permissions(const CatalogGroup& group) {
  GroupPermissions entry;
  entry.default_set = {std::string(default_set_id), "", to_strings(group.default_permissions)};
  for (const std::string_view command : group.commands) {
    CommandPermission allow;
    allow.identifier = allow_permission_id(command);
    allow.allowed_commands = {std::string(command)};
    CommandPermission deny;
    deny.identifier = deny_permission_id(command);
    deny.denied_commands = {std::string(command)};
    // The key is copied before the permission is moved, because a pair builds its first member
    // before its second. emplace keeps an existing entry, so two commands that differ only in "_"
    // and "-" would share one identifier and the later one would be dropped.
    entry.permissions.emplace(allow.identifier, std::move(allow));
    entry.permissions.emplace(deny.identifier, std::move(deny));
  }
  return entry;
}

// Has no permissions of its own, only references such as "core:path:default" to the default sets
// of the groups.
GroupPermissions core_permissions() {
  GroupPermissions entry;
  entry.default_set.identifier = default_set_id;
  for (const std::string_view group : core_default_groups) {
    entry.default_set.permissions.push_back(catalog_key(group) + ":" + std::string(default_set_id));
  }
  return entry;
}

}  // namespace

const CatalogGroup* find_catalog_group(std::string_view name) {
  const auto groups = catalog_groups();
  // The match is exact and case-sensitive. The returned pointer refers to the static table, not to
  // the local span, so it stays valid after the return.
  const auto found = std::ranges::find(groups, name, &CatalogGroup::name);
  return found == groups.end() ? nullptr : &*found;
}

std::string catalog_key(std::string_view group_name) { return std::string(core_key) + ":" + std::string(group_name); }

std::string allow_permission_id(std::string_view command) { return permission_id("allow-", command); }

std::string deny_permission_id(std::string_view command) { return permission_id("deny-", command); }

std::map<std::string, GroupPermissions> build_permission_catalog() {
  std::map<std::string, GroupPermissions> catalog;
  catalog.emplace(core_key, core_permissions());
  for (const CatalogGroup& group : catalog_groups()) {
    catalog.emplace(catalog_key(group.name), group_permissions(group));
  }
  return catalog;
}

}  // namespace tovrel::context
