/*
 * Sorts addresses into the window URL kinds, turns them back into text, and fills in the main
 * window's settings. Text that parses takes the same scheme test as an address passed in directly.
 */
#include "context/window_settings.hpp"

#include <utility>

#include "base/ascii.hpp"

namespace tovrel::context {
WindowUrl window_url_from(web::Url url) {
  if (url.scheme == "http" || url.scheme == "https") return ExternalUrl{std::move(url)};
  return CustomSchemeUrl{std::move(url)};
}

WindowUrl window_url_from_text(std::string_view text) {
  if (auto url = web::parse_url(text)) return window_url_from(std::move(*url));
  return AppPath{std::string(text)};
}

std::string to_string(const WindowUrl& url) {
  if (const auto* app = std::get_if<AppPath>(&url)) return app->path;
  if (const auto* external = std::get_if<ExternalUrl>(&url)) return external->url.serialize();
  // The other two alternatives have returned by now, so this get finds the one left.
  return std::get<CustomSchemeUrl>(url).url.serialize();
}

TitleBarStyle parse_title_bar_style(std::string_view text) {
  if (equals_ignoring_ascii_case(text, "overlay")) return TitleBarStyle::Overlay;
  if (equals_ignoring_ascii_case(text, "transparent")) return TitleBarStyle::Transparent;
  return TitleBarStyle::Visible;
}

WindowSettings main_window_settings(const web::Url& remote) {
  WindowSettings settings;
  settings.label = "main";
  settings.title = "Tovrel Terminal";
  settings.width = 1280.0;
  settings.height = 800.0;
  // Fields not set here keep the defaults of WindowSettings.
  settings.url = window_url_from(remote);
  return settings;
}

}  // namespace tovrel::context
