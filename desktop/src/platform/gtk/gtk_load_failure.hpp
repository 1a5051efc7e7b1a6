#pragma once

#include <glib.h>

#include <string>
#include <string_view>

#include "platform/seam/events.hpp"

using WebKitWebView = struct _WebKitWebView;

namespace tovrel::platform::gtk {

// Sorts an error of a failed main-frame load into the kinds the host tells
// users apart. Errors of domains the host does not know are Other. `proxy` is
// the proxy the load went through, empty when it went direct: through one, a
// refused connection is the proxy's refusal, since the host never reaches the
// server itself.
LoadFailureKind load_failure_kind(const GError& error, std::string_view proxy = {});

// A proxy's address as a page may show it: without the user name and password
// it may carry. Empty for "direct://" and for an address that does not parse.
std::string shown_proxy(std::string_view proxy_uri);

// What the host is told of a failed main-frame load of uri in view.
LoadFailure describe_load_failure(WebKitWebView* view, const char* uri, const GError& error);

}  // namespace tovrel::platform::gtk
