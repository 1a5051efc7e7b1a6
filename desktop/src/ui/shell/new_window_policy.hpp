#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "context/window_settings.hpp"
#include "platform/seam/page_requests.hpp"

namespace tovrel::ui {

enum class NewWindowDecision { Deny, AllowDefault, AllowShellWindow };

// A pattern that cannot be read matches nothing.
bool matches_any_url_pattern(const std::vector<std::string>& patterns, std::string_view url);

// What a window's rule answers for a page's request to open url. With a
// `urls` list, an address that matches none of its patterns is refused, and
// so is every address when a pattern cannot be read.
NewWindowDecision decide_new_window(const context::NewWindowRule& rule, std::string_view url);

// The plain window a request opens under the "allowDefault" rule: where and
// how large the request asks for, else as large as the opening web view, and
// titled with its address until its page names itself.
platform::PlainWindowDescription describe_plain_window(const platform::NewWindowRequest& request);

}  // namespace tovrel::ui
