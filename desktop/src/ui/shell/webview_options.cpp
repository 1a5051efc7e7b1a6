#include "ui/shell/webview_options.hpp"

#include <filesystem>

namespace tovrel::ui {
namespace {

constexpr std::string_view local_content_base = "shell://localhost/";

std::string without_leading_slash(std::string_view path) {
  return std::string(path.starts_with('/') ? path.substr(1) : path);
}

}  // namespace

std::optional<std::string> website_data_directory(const context::WindowSettings& settings) {
  // An empty path names no directory, so the default ones stay.
  if (!settings.data_directory || settings.data_directory->empty()) return std::nullopt;
  // The engine is handed a path that does not hang on where it runs from.
  return std::filesystem::absolute(*settings.data_directory).lexically_normal().string();
}

std::string webview_address(const context::WindowUrl& url) {
  if (const auto* path = std::get_if<context::AppPath>(&url)) {
    return std::string(local_content_base) + without_leading_slash(path->path);
  }
  return context::to_string(url);
}

platform::WebViewDescription describe_webview(const context::WindowSettings& settings,
                                              const std::string& data_directory_name) {
  platform::WebViewDescription description;
  description.url = webview_address(settings.url);
  description.user_agent = settings.user_agent;
  if (settings.proxy_url) description.proxy_url = settings.proxy_url->serialize();
  description.data_store =
      settings.incognito ? platform::WebsiteDataStore::Ephemeral : platform::WebsiteDataStore::Persistent;
  description.data_directory_name = data_directory_name;
  description.data_directory = website_data_directory(settings);
  description.javascript_enabled = !settings.javascript_disabled;
  description.drag_drop_enabled = settings.drag_drop_enabled;
  description.accept_first_mouse = settings.accept_first_mouse;
  description.transparent = settings.transparent;
  description.background_color = settings.background_color;
  description.focus = settings.focus;
  description.visible = settings.visible;
  description.zoom_hotkeys = settings.zoom_hotkeys_enabled;
  // The host has no keyboard or gesture zoom. The zoom-hotkey page script,
  // when a window turns it on, handles its keys itself.
  description.engine_zoom = false;
  description.developer_tools = false;
  description.history_swipe_gestures = false;
  description.scripts_open_windows = settings.on_new_window.action != context::NewWindowRule::Action::Deny;
  return description;
}

}  // namespace tovrel::ui
