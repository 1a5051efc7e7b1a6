#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace tovrel::platform::gtk {

// Opens url in a plain window of the engine's own, sized like opener: it
// shares the website data of context but has no label, no page bridge and no
// shell events, so nothing it runs can speak for the window that opened it.
void open_plain_window(WebKitWebContext* context, GtkWidget* opener, const std::string& url);

}  // namespace tovrel::platform::gtk
