#pragma once

#include <webkit2/webkit2.h>

#include "platform/seam/events.hpp"

namespace tovrel::platform::gtk {

// Puts every question the engine asks about view to policy: navigations,
// responses, new windows, script dialogs, file choosers, permissions and
// downloads. The backend only carries out the answers. policy must outlive
// the connection.
void connect_webview_policy(WebKitWebView* view, WebViewPolicy& policy);
void disconnect_webview_policy(WebKitWebView* view, WebViewPolicy& policy);

// The policy connected to view, for what the engine reports elsewhere, such
// as a download; nothing for a web view without one.
WebViewPolicy* policy_of(WebKitWebView* view);

}  // namespace tovrel::platform::gtk
