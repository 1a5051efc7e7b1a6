#pragma once

#include <webkit2/webkit2.h>

namespace tovrel::platform::gtk {

// Connects the answers to what a page asks of the user: no alert, confirm or
// prompt is shown, a file input gets the native chooser, and a camera or
// microphone request is put to the user.
void connect_page_dialogs(WebKitWebView* view);

}  // namespace tovrel::platform::gtk
