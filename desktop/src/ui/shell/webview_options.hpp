#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "context/window_settings.hpp"
#include "platform/seam/webview_description.hpp"

namespace tovrel::ui {

// The engine's empty page. A window set to show it loads nothing at first,
// and a window a page opened may always go there, whatever its rule.
inline constexpr std::string_view blank_page_address = "about:blank";

// The web view a window's settings ask for. Scripts and scheme handlers are
// added by the shell; data_directory_name names the per-application data and
// cache directories.
platform::WebViewDescription describe_webview(const context::WindowSettings& settings,
                                              const std::string& data_directory_name);

// Where the window's persistent website data lives when its settings name a
// directory, as an absolute path; a relative one is taken from the current
// directory.
std::optional<std::string> website_data_directory(const context::WindowSettings& settings);

// An application path resolves against the local content scheme.
std::string webview_address(const context::WindowUrl& url);

}  // namespace tovrel::ui
