#pragma once

#include <optional>
#include <string>

#include "context/window_settings.hpp"
#include "platform/seam/webview_description.hpp"

namespace tovrel::ui {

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
