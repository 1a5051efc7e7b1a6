#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/seam/scheme.hpp"

namespace tovrel::platform::gtk {

// Registers handler for every request of scheme in context. Requests are
// finished on the main thread whichever thread answers them, because the
// engine traps when an error finish comes from a worker thread.
void register_scheme(WebKitWebContext* context, const std::string& scheme, SchemeHandler handler);

}  // namespace tovrel::platform::gtk
