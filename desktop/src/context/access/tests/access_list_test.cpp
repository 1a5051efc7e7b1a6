/*
 * Pins down the access list the host starts with: nothing granted, and a catalog whose keys,
 * counts, orders and identifiers are all fixed. The tests build the catalog afresh and compare it
 * with the static group tables, so a change to a table that leaves the two out of step fails here.
 * Adding or removing a command also means updating the totals and the per-group sizes.
 */
#include "context/access/access_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "context/access/permission_catalog.hpp"

namespace tovrel::context {
namespace {

// An empty allowed table is what refuses the calls, so a full catalog must not bring any grants
// with it.
TEST(AccessList, GrantsNothing) {
  const AccessAuthority authority = make_access_authority();
  EXPECT_TRUE(authority.allowed.empty());
  EXPECT_TRUE(authority.denied.empty());
  EXPECT_TRUE(authority.command_scopes.empty());
  EXPECT_TRUE(authority.group_scopes.empty());
  EXPECT_FALSE(authority.has_app_manifest);
}

TEST(AccessList, CatalogHoldsTenEntriesInKeyOrder) {
  const AccessAuthority authority = make_access_authority();
  std::vector<std::string> keys;
  for (const auto& [key, entry] : authority.permission_catalog) keys.push_back(key);
  // "core" comes first because it is a prefix of every other key; the rest follow the sorted group
  // names.
  const std::vector<std::string> expected{"core",      "core:app",       "core:event", "core:image",   "core:menu",
                                          "core:path", "core:resources", "core:tray",  "core:webview", "core:window"};
  EXPECT_EQ(keys, expected);
}

// The second total is twice the first, 2 * 172 = 344, because each command gives one allow and one
// deny permission and the "core" entry adds none. A smaller second number would mean two
// identifiers collided within a group.
TEST(AccessList, CatalogCountsCommandsAndPermissions) {
  const auto groups = catalog_groups();
  const std::size_t commands =
      std::accumulate(groups.begin(), groups.end(), std::size_t{0},
                      [](std::size_t sum, const CatalogGroup& group) { return sum + group.commands.size(); });
  EXPECT_EQ(commands, 172U);

  std::size_t permissions = 0;
  for (const auto& [key, entry] : build_permission_catalog()) permissions += entry.permissions.size();
  EXPECT_EQ(permissions, 344U);
}

// Catalog order is the order of the permission identifiers, so walking the
// "allow-" permissions of a group must give its commands in catalog order.
TEST(AccessList, CommandsFollowTheirPermissionIdentifiers) {
  const auto catalog = build_permission_catalog();
  for (const CatalogGroup& group : catalog_groups()) {
    SCOPED_TRACE(std::string(group.name));
    const GroupPermissions& entry = catalog.at(catalog_key(group.name));
    std::vector<std::string> from_permissions;
    for (const auto& [id, permission] : entry.permissions) {
      if (id.starts_with("allow-")) {
        // ASSERT stops the test here, because front() on an empty list would be undefined.
        ASSERT_EQ(permission.allowed_commands.size(), 1U);
        EXPECT_TRUE(permission.denied_commands.empty());
        from_permissions.push_back(permission.allowed_commands.front());
      } else {
        ASSERT_TRUE(id.starts_with("deny-")) << id;
        ASSERT_EQ(permission.denied_commands.size(), 1U);
        EXPECT_TRUE(permission.allowed_commands.empty());
        // The deny side is checked by rebuilding the identifier from the command, while the allow
        // side is checked by order after the loop.
        EXPECT_EQ(id, deny_permission_id(permission.denied_commands.front()));
      }
    }
    // The map yields identifiers in sorted order, so equality also proves that the command table
    // is sorted and has no duplicates.
    EXPECT_EQ(from_permissions, std::vector<std::string>(group.commands.begin(), group.commands.end()));
  }
}

// Compares whole vectors, so a reordered default set fails even when it names the same
// permissions. The "core" row follows the order of core_default_groups, not the key order of the
// catalog.
TEST(AccessList, DefaultSetsKeepTheirStoredOrder) {
  const auto catalog = build_permission_catalog();
  const struct {
    std::string key;
    std::vector<std::string> expected;
  } cases[] = {
      {"core",
       {"core:path:default", "core:event:default", "core:window:default", "core:webview:default", "core:app:default",
        "core:image:default", "core:resources:default", "core:menu:default", "core:tray:default"}},
      {"core:event", {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"}},
      {"core:app",
       {"allow-version", "allow-name", "allow-shell-version", "allow-identifier", "allow-bundle-type",
        "allow-register-listener", "allow-remove-listener", "allow-supports-multiple-windows"}},
      {"core:resources", {"allow-close"}},
  };
  for (const auto& [key, expected] : cases) {
    SCOPED_TRACE(key);
    const PermissionSet& set = catalog.at(key).default_set;
    EXPECT_EQ(set.identifier, "default");
    EXPECT_EQ(set.description, "");
    EXPECT_EQ(set.permissions, expected);
  }
  // The aggregate entry only refers to other sets, so it must not hold permissions itself.
  EXPECT_TRUE(catalog.at("core").permissions.empty());
}

// Every default set names only permissions its own entry holds, and the
// groups whose default set is every command list each exactly once.
TEST(AccessList, DefaultSetsNameExistingPermissions) {
  const auto catalog = build_permission_catalog();
  const struct {
    std::string_view group;
    std::size_t commands;
    std::size_t defaults;
  } sizes[] = {{"app", 18, 8},      {"event", 4, 4},  {"image", 5, 5},    {"menu", 22, 22},  {"path", 9, 9},
               {"resources", 1, 1}, {"tray", 16, 16}, {"webview", 18, 4}, {"window", 79, 28}};
  for (const auto& [name, commands, defaults] : sizes) {
    SCOPED_TRACE(std::string(name));
    const CatalogGroup* group = find_catalog_group(name);
    // Must be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->commands.size(), commands);
    const GroupPermissions& entry = catalog.at(catalog_key(name));
    EXPECT_EQ(entry.default_set.permissions.size(), defaults);
    for (const std::string& id : entry.default_set.permissions) {
      EXPECT_TRUE(entry.permissions.contains(id)) << id;
    }
    // Sorts a copy, which brings equal identifiers together for adjacent_find and leaves the
    // stored order alone. With no duplicates and equal counts, a default set whose names all exist
    // must cover every command.
    std::vector<std::string> unique = entry.default_set.permissions;
    std::ranges::sort(unique);
    EXPECT_EQ(std::ranges::adjacent_find(unique), unique.end());
  }
  // An unknown name gives a null pointer rather than some default group.
  EXPECT_EQ(find_catalog_group("channel"), nullptr);
}

TEST(AccessList, PermissionIdentifiersWriteUnderscoresAsDashes) {
  EXPECT_EQ(allow_permission_id("set_title"), "allow-set-title");
  EXPECT_EQ(deny_permission_id("set_as_windows_menu_for_nsapp"), "deny-set-as-windows-menu-for-nsapp");
  // Copies the entry out of the temporary catalog; a reference would dangle once this statement
  // ends.
  const auto window = build_permission_catalog().at("core:window");
  // The identifier has dashes, but the command it allows keeps its underscore, as the page sends
  // it.
  EXPECT_EQ(window.permissions.at("allow-set-title").allowed_commands, std::vector<std::string>{"set_title"});
  EXPECT_FALSE(window.permissions.at("deny-set-title").version.has_value());
  EXPECT_FALSE(window.permissions.at("deny-set-title").scope.has_value());
  EXPECT_FALSE(window.permissions.at("deny-set-title").platforms.has_value());
}

}  // namespace
}  // namespace tovrel::context
