/*
 * Reads and writes window settings as JSON from one table that pairs each key with a pointer to
 * its member. The reader looks up the spellings of a key, decodes the value found into the member
 * and stops at the first problem; the writer walks the same table and encodes each member. A field
 * added to the table is therefore both read and written, while one left out is silently skipped by
 * both.
 */
#include <string>
#include <vector>

#include "base/ascii.hpp"
#include "context/settings_values.hpp"
#include "context/window_settings.hpp"

namespace tovrel::context {
namespace {

using nlohmann::json;
using W = WindowSettings;

// Every key of the JSON form with the member it fills, in the form's order.
template <typename Visit>
void for_each_field(Visit&& visit) {
  // The order decides which problem is reported when the input has several. It does not carry over
  // to the written object, since nlohmann::json sorts its keys by default.
  visit("label", &W::label);
  visit("create", &W::create);
  visit("url", &W::url);
  visit("userAgent", &W::user_agent);
  visit("dragDropEnabled", &W::drag_drop_enabled);
  visit("center", &W::center);
  visit("x", &W::x);
  visit("y", &W::y);
  visit("width", &W::width);
  visit("height", &W::height);
  visit("minWidth", &W::min_width);
  visit("minHeight", &W::min_height);
  visit("maxWidth", &W::max_width);
  visit("maxHeight", &W::max_height);
  visit("preventOverflow", &W::prevent_overflow);
  visit("resizable", &W::resizable);
  visit("maximizable", &W::maximizable);
  visit("minimizable", &W::minimizable);
  visit("closable", &W::closable);
  visit("title", &W::title);
  visit("fullscreen", &W::fullscreen);
  visit("focus", &W::focus);
  visit("focusable", &W::focusable);
  visit("transparent", &W::transparent);
  visit("maximized", &W::maximized);
  visit("visible", &W::visible);
  visit("decorations", &W::decorations);
  visit("alwaysOnBottom", &W::always_on_bottom);
  visit("alwaysOnTop", &W::always_on_top);
  visit("visibleOnAllWorkspaces", &W::visible_on_all_workspaces);
  visit("contentProtected", &W::content_protected);
  visit("skipTaskbar", &W::skip_taskbar);
  visit("windowClassname", &W::window_classname);
  visit("noRedirectionBitmap", &W::no_redirection_bitmap);
  visit("theme", &W::theme);
  visit("titleBarStyle", &W::title_bar_style);
  visit("trafficLightPosition", &W::traffic_light_position);
  visit("hiddenTitle", &W::hidden_title);
  visit("acceptFirstMouse", &W::accept_first_mouse);
  visit("tabbingIdentifier", &W::tabbing_identifier);
  visit("additionalBrowserArgs", &W::additional_browser_args);
  visit("shadow", &W::shadow);
  visit("windowEffects", &W::window_effects);
  visit("incognito", &W::incognito);
  visit("parent", &W::parent);
  visit("proxyUrl", &W::proxy_url);
  visit("zoomHotkeysEnabled", &W::zoom_hotkeys_enabled);
  visit("browserExtensionsEnabled", &W::browser_extensions_enabled);
  visit("browserAcceleratorKeys", &W::browser_accelerator_keys);
  visit("useHttpsScheme", &W::use_https_scheme);
  visit("devtools", &W::devtools);
  visit("backgroundColor", &W::background_color);
  visit("backgroundThrottling", &W::background_throttling);
  visit("javascriptDisabled", &W::javascript_disabled);
  visit("allowLinkPreview", &W::allow_link_preview);
  visit("disableInputAccessoryView", &W::disable_input_accessory_view);
  visit("dataDirectory", &W::data_directory);
  visit("dataStoreIdentifier", &W::data_store_identifier);
  visit("profileIdentifier", &W::profile_identifier);
  visit("scrollBarStyle", &W::scroll_bar_style);
  visit("limitNavigationsToAppBoundDomains", &W::limit_navigations_to_app_bound_domains);
  visit("activityName", &W::activity_name);
  visit("createdByActivityName", &W::created_by_activity_name);
  visit("requestedBySceneIdentifier", &W::requested_by_scene_identifier);
  visit("generalAutofillEnabled", &W::general_autofill_enabled);
  visit("onNewWindow", &W::on_new_window);
}

// The camelCase key first, then the other spellings it may be given in.
std::vector<std::string> spellings_of(std::string_view key) {
  std::vector<std::string> spellings{std::string(key)};
  // Its capital letter would otherwise give it the second spelling "window-classname".
  if (key == "windowClassname") return spellings;
  std::string kebab;
  for (const char c : key) {
    // Each capital becomes a hyphen and its lower-case letter, so "minWidth" also yields
    // "min-width".
    if (is_ascii_upper_alpha(c)) {
      kebab += '-';
      kebab += to_ascii_lower(c);
    } else {
      kebab += c;
    }
  }
  // A key without capitals, such as "url", comes out unchanged. Listing it twice would make the
  // reader find the same entry twice and report it as a duplicate.
  if (kebab != key) spellings.push_back(std::move(kebab));
  // This key has a third spelling, with underscores, next to its camelCase and kebab-case ones.
  if (key == "disableInputAccessoryView") spellings.emplace_back("disable_input_accessory_view");
  return spellings;
}

}  // namespace

Result<WindowSettings> window_settings_from_json(const json& input) {
  if (!input.is_object()) return Error{"window settings must be a JSON object"};
  WindowSettings settings;
  std::optional<std::string> problem;
  for_each_field([&](std::string_view key, auto member) {
    // The table walk cannot be broken off, so the visits after a problem return at once and the
    // first problem is kept.
    if (problem) return;
    const json* value = nullptr;
    std::string given_as;
    for (const auto& spelling : spellings_of(key)) {
      const auto found = input.find(spelling);
      if (found == input.end()) continue;
      // The values are not compared: "minWidth" and "min-width" together are an error even when
      // both hold 800.
      if (value != nullptr) {
        problem = "\"" + given_as + "\" and \"" + spelling + "\" set the same key";
        return;
      }
      value = &*found;
      given_as = spelling;
    }
    // An absent key leaves the member at its default, whereas an explicit null goes on to decode.
    if (value == nullptr) return;
    if (auto decoded = settings_values::decode(*value, settings.*member); !decoded) {
      // The message names the key in the spelling the input used, so it can be found there.
      problem = given_as + ": " + decoded.error().message;
    }
  });
  if (problem) return Error{*problem};
  return settings;
}

json to_json(const WindowSettings& settings) {
  json out = json::object();
  for_each_field(
      [&](std::string_view key, auto member) { out[std::string(key)] = settings_values::encode(settings.*member); });
  return out;
}

}  // namespace tovrel::context
