#pragma once

#include <string_view>

#include "context/window_settings.hpp"
#include "platform/seam/events.hpp"

namespace tovrel::ui {

// What a window's rule answers for a page's request to open url. With a
// `urls` list, an address that matches none of its patterns is refused, and
// so is every address when a pattern cannot be read.
bool matches_any_url_pattern(const std::vector<std::string>& patterns, std::string_view url);

platform::NewWindowDecision decide_new_window(const context::NewWindowRule& rule, std::string_view url);

}  // namespace tovrel::ui
