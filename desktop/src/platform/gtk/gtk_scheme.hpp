#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/seam/scheme.hpp"

namespace tovrel::platform::gtk {

// Makes view answer the requests of the service's scheme it sends through
// context with the service's handler. Other web views of the context (a plain window a page opened) get
// a refusal, so none can speak as another. Requests are finished on the main
// thread whichever thread answers them, because the engine traps when an
// error finish comes from a worker thread.
void set_scheme_handler(WebKitWebContext* context, WebKitWebView* view, const SchemeService& service);

}  // namespace tovrel::platform::gtk
