#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "context/window_settings.hpp"
#include "platform/seam/events.hpp"

namespace tovrel::ui {

// A pattern that cannot be read matches nothing.
bool matches_any_url_pattern(const std::vector<std::string>& patterns, std::string_view url);

// What a window's rule answers for a page's request to open url. With a
// `urls` list, an address that matches none of its patterns is refused, and
// so is every address when a pattern cannot be read.
platform::NewWindowDecision decide_new_window(const context::NewWindowRule& rule, std::string_view url);

}  // namespace tovrel::ui
