#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/appearance.hpp"
#include "base/color.hpp"
#include "base/geometry.hpp"
#include "base/result.hpp"
#include "web/url.hpp"

namespace tovrel::context {

// A web address loaded unchanged (http and https).
struct ExternalUrl {
  web::Url url;
  bool operator==(const ExternalUrl&) const = default;
};

// A path inside the built-in content, resolved against the local content scheme.
struct AppPath {
  std::string path;
  bool operator==(const AppPath&) const = default;
};

// An absolute address of any other scheme.
struct CustomSchemeUrl {
  web::Url url;
  bool operator==(const CustomSchemeUrl&) const = default;
};

// What a window's web view loads first.
using WindowUrl = std::variant<ExternalUrl, AppPath, CustomSchemeUrl>;

// Text that parses as an absolute URL is an address, anything else an
// application path, so this never fails.
WindowUrl window_url_from_text(std::string_view text);
WindowUrl window_url_from(web::Url url);
std::string to_string(const WindowUrl& url);

// What happens when a page asks for a new window.
struct NewWindowRule {
  enum class Action { AllowDefault, AllowShellWindow, Deny };
  Action action = Action::Deny;
  // URL patterns; when present, only matching addresses are let through.
  // Never set for Deny.
  std::optional<std::vector<std::string>> urls;
  bool operator==(const NewWindowRule&) const = default;
};

// A margin, in physical pixels, to keep free of the monitor's work area.
struct PreventOverflowMargin {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PreventOverflowMargin&) const = default;
};
using PreventOverflow = std::variant<bool, PreventOverflowMargin>;

struct WindowEffects {
  std::vector<std::string> effects;
  std::optional<std::string> state;
  std::optional<double> radius;
  std::optional<Rgba> color;
  bool operator==(const WindowEffects&) const = default;
};

enum class BackgroundThrottling { Disabled, Suspend, Throttle };
enum class ScrollBarStyle { Default, FluentOverlay };

using DataStoreIdentifier = std::array<std::uint8_t, 16>;

// The settings of one window. An absent JSON key takes the value given here.
// Sizes and positions are logical points unless noted.
struct WindowSettings {
  std::string label = "main";
  bool create = true;
  WindowUrl url = AppPath{"index.html"};
  std::optional<std::string> user_agent;
  bool drag_drop_enabled = true;
  bool center = false;
  std::optional<double> x;  // used only together with y
  std::optional<double> y;  // used only together with x
  double width = 800.0;
  double height = 600.0;
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  std::optional<PreventOverflow> prevent_overflow;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "Application";
  bool fullscreen = false;
  bool focus = true;
  bool focusable = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_bottom = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  std::optional<std::string> window_classname;
  bool no_redirection_bitmap = false;
  std::optional<Theme> theme;  // absent: follow the system
  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
  std::optional<LogicalPosition> traffic_light_position;
  bool hidden_title = false;
  bool accept_first_mouse = false;
  std::optional<std::string> tabbing_identifier;
  std::optional<std::string> additional_browser_args;
  bool shadow = true;
  std::optional<WindowEffects> window_effects;
  bool incognito = false;
  std::optional<std::string> parent;  // a window label
  std::optional<web::Url> proxy_url;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool browser_accelerator_keys = true;
  bool use_https_scheme = false;
  std::optional<bool> devtools;
  std::optional<Rgba> background_color;
  std::optional<BackgroundThrottling> background_throttling;
  bool javascript_disabled = false;
  bool allow_link_preview = true;
  bool disable_input_accessory_view = false;
  std::optional<std::string> data_directory;
  std::optional<DataStoreIdentifier> data_store_identifier;
  std::optional<DataStoreIdentifier> profile_identifier;  // wins over data_store_identifier
  ScrollBarStyle scroll_bar_style = ScrollBarStyle::Default;
  bool limit_navigations_to_app_bound_domains = false;
  std::optional<std::string> activity_name;
  std::optional<std::string> created_by_activity_name;
  std::optional<std::string> requested_by_scene_identifier;
  bool general_autofill_enabled = true;
  NewWindowRule on_new_window;

  bool operator==(const WindowSettings&) const = default;
};

// "overlay" and "transparent" in any letter case select those styles; every
// other text selects Visible.
TitleBarStyle parse_title_bar_style(std::string_view text);

// The JSON form of window settings, which only tests and test builds reach;
// see "Code only tests reach" in the README.
//
// Reads the JSON form: camelCase keys, each multi-word key (but
// windowClassname) also in kebab-case, unknown keys ignored. A value of the
// wrong type, an unknown enumeration text or a key given twice (under two
// spellings) is an error naming the key.
Result<WindowSettings> window_settings_from_json(const nlohmann::json& json);

// Writes every key in its camelCase form; absent values are written as null.
nlohmann::json to_json(const WindowSettings& settings);

// The host's one window: "main", titled "Tovrel Terminal", 1280 by 800,
// showing the remote web application.
WindowSettings main_window_settings(const web::Url& remote);

}  // namespace tovrel::context
