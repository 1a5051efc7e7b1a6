#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "platform/seam/events.hpp"

namespace tovrel::platform::gtk {

// Opens the plain window description asks for, on the website data of
// context; its web view asks policy, which it keeps for as long as it lives.
void open_plain_window(WebKitWebContext* context, const PlainWindowDescription& description,
                       std::shared_ptr<WebViewPolicy> policy);

}  // namespace tovrel::platform::gtk
