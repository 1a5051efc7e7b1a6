#pragma once

#include <string_view>

#include "context/assets.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::content {

// Answers one request of the local content scheme. Query and fragment play
// no part; a request to any host other than localhost is served as the
// root. Every answer carries "Access-Control-Allow-Origin": origin, so the
// page that asked can read it.
platform::SchemeResponse serve_local_content(const context::Assets& assets, const Headers& extra_headers,
                                             std::string_view origin, std::string_view request_uri);

}  // namespace tovrel::content
