#pragma once

#include <webkit2/webkit2.h>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/seam/webview_description.hpp"

namespace tovrel::platform::gtk {

// The web context a web view runs in. Web views that keep persistent data in
// the same directories, through the same proxy, share one context, so a single
// network process owns those files; an ephemeral store gets a context of its
// own. Every context runs its web processes in the sandbox and saves only the
// downloads that the starting web view's policy allows.
GObjectPtr<WebKitWebContext> web_context_for(const WebViewDescription& description);

// The proxy of the context's own, as its web views' description named it, or
// null when the context follows the system's.
const char* own_proxy_of(WebKitWebContext* context);

}  // namespace tovrel::platform::gtk
