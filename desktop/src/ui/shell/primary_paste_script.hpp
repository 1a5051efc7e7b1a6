#pragma once

#include <string>

#include "platform/seam/webview_description.hpp"

namespace tovrel::ui {

// The script that pastes text, the primary selection's, into the page's focus
// (see js/primary_paste.js). It evaluates to "page", "field" or "nowhere".
std::string primary_paste_script(const std::string& text);

// Cancels the engine's own middle-click paste at document start, so that the
// host's is the only one.
platform::UserScript middle_button_script();

}  // namespace tovrel::ui
