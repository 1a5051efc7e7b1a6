#pragma once

#include <string>
#include <string_view>

#include "platform/seam/events.hpp"
#include "ui/shell/webview_options.hpp"

namespace tovrel::ui {

// The address the host's own pages are shown under. Their loads pass through
// the navigation decision like any other, and must not count as leaving them.
inline constexpr std::string_view host_page_address = blank_page_address;

// The page shown once a page kept crashing, with a way back to address.
std::string crashed_page(std::string_view address);

// The page shown when the page at failure.uri could not be loaded: what went
// wrong in plain words, the address and a way to try again. When the system
// says the network is gone, that is what the page says, whatever the engine's
// own reason, since a lookup or a connection fails then as well.
std::string load_failed_page(const platform::LoadFailure& failure, bool network_available);

}  // namespace tovrel::ui
