#pragma once

#include <string>
#include <string_view>

namespace tovrel::content {

// The origin local content answers a web view with, from the address the web
// view first loads: scheme "://" host, plus ":" port when the address names
// one. Data addresses, addresses without a host and addresses that do not
// parse have the opaque origin "null".
std::string webview_origin(std::string_view initial_url);

}  // namespace tovrel::content
