#pragma once

#include <string>

#include "context/window_settings.hpp"
#include "platform/seam/webview_description.hpp"

namespace tovrel::ui {

// The web view a window's settings ask for. Scripts and scheme handlers are
// added by the shell; data_directory_name names the per-application data and
// cache directories.
platform::WebViewDescription describe_webview(const context::WindowSettings& settings,
                                              const std::string& data_directory_name);

// An application path resolves against the local content scheme.
std::string webview_address(const context::WindowUrl& url);

}  // namespace tovrel::ui
