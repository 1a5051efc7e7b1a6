#pragma once

#include <webkit2/webkit2.h>

#include "platform/seam/events.hpp"

namespace tovrel::platform::gtk {

// Puts what a page asks of the user to policy and carries out the answers:
// script dialogs answered without showing anything, the native file chooser
// and the question whether a page may use the camera or microphone.
void connect_page_dialogs(WebKitWebView* view, WebViewPolicy& policy);

}  // namespace tovrel::platform::gtk
