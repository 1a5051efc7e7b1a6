/*
 * Holds the command names and default permissions of the nine groups as compile-time tables, which
 * catalog_groups() hands out as spans. Each group has a command table in the order of its
 * permission identifiers and a default table in a stored order of its own. The default identifiers
 * are written by hand and nothing at compile time ties them to the commands, so renaming a command
 * means changing both tables. The sv suffix matters: without it the arrays would hold plain char
 * pointers and would not convert to the spans in CatalogGroup.
 */
#include <array>
#include <string_view>

#include "context/access/permission_catalog.hpp"

namespace tovrel::context {
namespace {

using namespace std::string_view_literals;

// The tables keep several names a line, which clang-format would set one a line.
// clang-format off
constexpr std::array app_commands{
    "app_hide"sv, "app_show"sv, "bundle_type"sv, "default_window_icon"sv, "exit"sv,
    "fetch_data_store_identifiers"sv, "fetch_profile_identifiers"sv, "identifier"sv, "name"sv,
    "register_listener"sv, "remove_data_store"sv, "remove_listener"sv, "remove_profile"sv,
    "set_app_theme"sv, "set_dock_visibility"sv, "shell_version"sv, "supports_multiple_windows"sv,
    "version"sv,
};
// Eight of the eighteen commands. Calls that change the application or its stored data, such as
// exit, set_app_theme and remove_data_store, are left out and would need a permission beyond the
// default set.
constexpr std::array app_defaults{
    "allow-version"sv, "allow-name"sv, "allow-shell-version"sv, "allow-identifier"sv,
    "allow-bundle-type"sv, "allow-register-listener"sv, "allow-remove-listener"sv,
    "allow-supports-multiple-windows"sv,
};

// "emit" comes before "emit_to" because a name sorts ahead of a longer name that starts with it. A
// new command has to go in its sorted place, since the access list tests compare this order with
// the sorted identifiers.
constexpr std::array event_commands{"emit"sv, "emit_to"sv, "listen"sv, "unlisten"sv};
// Covers all four commands, but in another order than the command table. The order is part of the
// data: the tests compare this list element by element.
constexpr std::array event_defaults{"allow-listen"sv, "allow-unlisten"sv, "allow-emit"sv,
                                    "allow-emit-to"sv};

// Names need to be unique only within their group. "new" also appears for menu and tray, which is
// fine because each group has its own permission map.
constexpr std::array image_commands{"from_bytes"sv, "from_path"sv, "new"sv, "rgba"sv, "size"sv};
// All five commands are in the default set, so a sixth would have to be added here as well to keep
// the set complete.
constexpr std::array image_defaults{"allow-new"sv, "allow-from-bytes"sv, "allow-from-path"sv,
                                    "allow-rgba"sv, "allow-size"sv};

// "set_as_window_menu" sorts before "set_as_windows_menu_for_nsapp" because the separator comes
// before the letter s. That holds for "_" here and for "-" in the identifiers, so both spellings
// sort alike.
constexpr std::array menu_commands{
    "append"sv, "create_default"sv, "get"sv, "insert"sv, "is_checked"sv, "is_enabled"sv,
    "items"sv, "new"sv, "popup"sv, "prepend"sv, "remove"sv, "remove_at"sv, "set_accelerator"sv,
    "set_as_app_menu"sv, "set_as_help_menu_for_nsapp"sv, "set_as_window_menu"sv,
    "set_as_windows_menu_for_nsapp"sv, "set_checked"sv, "set_enabled"sv, "set_icon"sv,
    "set_text"sv, "text"sv,
};
// Names all 22 commands. The dashed forms must match what allow_permission_id produces, for
// example "allow-set-as-help-menu-for-nsapp" for "set_as_help_menu_for_nsapp".
constexpr std::array menu_defaults{
    "allow-new"sv, "allow-append"sv, "allow-prepend"sv, "allow-insert"sv, "allow-remove"sv,
    "allow-remove-at"sv, "allow-items"sv, "allow-get"sv, "allow-popup"sv,
    "allow-create-default"sv, "allow-set-as-app-menu"sv, "allow-set-as-window-menu"sv,
    "allow-text"sv, "allow-set-text"sv, "allow-is-enabled"sv, "allow-set-enabled"sv,
    "allow-set-accelerator"sv, "allow-set-as-windows-menu-for-nsapp"sv,
    "allow-set-as-help-menu-for-nsapp"sv, "allow-is-checked"sv, "allow-set-checked"sv,
    "allow-set-icon"sv,
};

// "resolve" is a prefix of two other names, so each one needs its own permission: identifiers are
// whole strings, and "allow-resolve" does not name "resolve_directory".
constexpr std::array path_commands{
    "basename"sv, "dirname"sv, "extname"sv, "is_absolute"sv, "join"sv, "normalize"sv,
    "resolve"sv, "resolve_directory"sv, "resolve_external_bin"sv,
};
// Covers all nine commands, starting with the resolve family rather than in sorted order.
constexpr std::array path_defaults{
    "allow-resolve-directory"sv, "allow-resolve-external-bin"sv, "allow-resolve"sv,
    "allow-normalize"sv, "allow-join"sv, "allow-dirname"sv, "allow-extname"sv,
    "allow-basename"sv, "allow-is-absolute"sv,
};

// A single element still makes an array, of size one, so this group converts to spans like the
// others. The window group has its own "close", which is a separate permission under
// "core:window".
constexpr std::array resources_commands{"close"sv};
constexpr std::array resources_defaults{"allow-close"sv};

// The four names that start with "set_icon" are separate commands, each with its own allow and
// deny permission.
constexpr std::array tray_commands{
    "get_by_id"sv, "new"sv, "remove_by_id"sv, "set_icon"sv, "set_icon_as_template"sv,
    "set_icon_templated"sv, "set_icon_with_as_template"sv, "set_menu"sv, "set_native_icon"sv,
    "set_show_menu_on_left_click"sv, "set_show_menu_on_right_click"sv, "set_temp_dir_path"sv,
    "set_title"sv, "set_tooltip"sv, "set_visible"sv, "show_menu"sv,
};
// Names all 16 commands, with the icon variants spread over the list, so compare it with the
// command table as a set and not line by line.
constexpr std::array tray_defaults{
    "allow-new"sv, "allow-get-by-id"sv, "allow-remove-by-id"sv, "allow-set-icon"sv,
    "allow-set-menu"sv, "allow-set-tooltip"sv, "allow-set-title"sv, "allow-set-visible"sv,
    "allow-set-temp-dir-path"sv, "allow-set-icon-templated"sv, "allow-set-native-icon"sv,
    "allow-set-show-menu-on-left-click"sv, "allow-set-show-menu-on-right-click"sv,
    "allow-show-menu"sv, "allow-set-icon-as-template"sv, "allow-set-icon-with-as-template"sv,
};

// Several names carry "webview" themselves, and the identifiers keep it: "webview_close" becomes
// "allow-webview-close" under the key "core:webview".
constexpr std::array webview_commands{
    "clear_all_browsing_data"sv, "create_webview"sv, "create_webview_window"sv,
    "get_all_webviews"sv, "internal_toggle_devtools"sv, "print"sv, "reparent"sv,
    "set_webview_auto_resize"sv, "set_webview_background_color"sv, "set_webview_focus"sv,
    "set_webview_position"sv, "set_webview_size"sv, "set_webview_zoom"sv, "webview_close"sv,
    "webview_hide"sv, "webview_position"sv, "webview_show"sv, "webview_size"sv,
};
// Three queries and the developer tools toggle, four of eighteen commands. Creating, closing,
// moving or resizing a webview is not in the default set.
constexpr std::array webview_defaults{"allow-get-all-webviews"sv, "allow-webview-position"sv,
                                      "allow-webview-size"sv, "allow-internal-toggle-devtools"sv};

// The largest group, with 79 commands that become 158 permissions. Getters and setters are
// separate names, so "is_enabled" and "set_enabled" can be granted independently.
constexpr std::array window_commands{
    "activity_name"sv, "available_monitors"sv, "center"sv, "close"sv, "create"sv,
    "current_monitor"sv, "cursor_position"sv, "destroy"sv, "get_all_windows"sv, "hide"sv,
    "inner_position"sv, "inner_size"sv, "internal_toggle_maximize"sv, "is_always_on_top"sv,
    "is_closable"sv, "is_decorated"sv, "is_enabled"sv, "is_focused"sv, "is_fullscreen"sv,
    "is_maximizable"sv, "is_maximized"sv, "is_minimizable"sv, "is_minimized"sv,
    "is_resizable"sv, "is_visible"sv, "maximize"sv, "minimize"sv, "monitor_from_point"sv,
    "outer_position"sv, "outer_size"sv, "primary_monitor"sv, "request_user_attention"sv,
    "scale_factor"sv, "scene_identifier"sv, "set_always_on_bottom"sv, "set_always_on_top"sv,
    "set_background_color"sv, "set_badge_count"sv, "set_badge_label"sv, "set_closable"sv,
    "set_content_protected"sv, "set_cursor_grab"sv, "set_cursor_icon"sv,
    "set_cursor_position"sv, "set_cursor_visible"sv, "set_decorations"sv, "set_effects"sv,
    "set_enabled"sv, "set_focus"sv, "set_focusable"sv, "set_fullscreen"sv,
    "set_fullscreen_on_monitor"sv, "set_icon"sv, "set_ignore_cursor_events"sv,
    "set_max_size"sv, "set_maximizable"sv, "set_min_size"sv, "set_minimizable"sv,
    "set_overlay_icon"sv, "set_position"sv, "set_progress_bar"sv, "set_resizable"sv,
    "set_shadow"sv, "set_simple_fullscreen"sv, "set_size"sv, "set_size_constraints"sv,
    "set_skip_taskbar"sv, "set_theme"sv, "set_title"sv, "set_title_bar_style"sv,
    "set_visible_on_all_workspaces"sv, "show"sv, "start_dragging"sv, "start_resize_dragging"sv,
    "theme"sv, "title"sv, "toggle_maximize"sv, "unmaximize"sv, "unminimize"sv,
};
// The read-only queries and the internal maximize toggle.
constexpr std::array window_defaults{
    "allow-get-all-windows"sv, "allow-scale-factor"sv, "allow-inner-position"sv,
    "allow-outer-position"sv, "allow-inner-size"sv, "allow-outer-size"sv,
    "allow-is-fullscreen"sv, "allow-is-minimized"sv, "allow-is-maximized"sv,
    "allow-is-focused"sv, "allow-is-decorated"sv, "allow-is-resizable"sv,
    "allow-is-maximizable"sv, "allow-is-minimizable"sv, "allow-is-closable"sv,
    "allow-is-visible"sv, "allow-is-enabled"sv, "allow-title"sv, "allow-current-monitor"sv,
    "allow-primary-monitor"sv, "allow-monitor-from-point"sv, "allow-available-monitors"sv,
    "allow-cursor-position"sv, "allow-theme"sv, "allow-is-always-on-top"sv,
    "allow-activity-name"sv, "allow-scene-identifier"sv, "allow-internal-toggle-maximize"sv,
};
// clang-format on

constexpr std::array<CatalogGroup, 9> groups{{
    {"app", app_commands, app_defaults},
    {"event", event_commands, event_defaults},
    {"image", image_commands, image_defaults},
    {"menu", menu_commands, menu_defaults},
    {"path", path_commands, path_defaults},
    {"resources", resources_commands, resources_defaults},
    {"tray", tray_commands, tray_defaults},
    {"webview", webview_commands, webview_defaults},
    {"window", window_commands, window_defaults},
}};

}  // namespace

// The span points at constexpr data with static storage, so it and pointers into it stay valid for
// the whole run. The table has a fixed size of nine: a tenth row does not compile until the size
// is raised, while a removed row would leave an entry with an empty name at the end.
std::span<const CatalogGroup> catalog_groups() { return groups; }

}  // namespace tovrel::context
