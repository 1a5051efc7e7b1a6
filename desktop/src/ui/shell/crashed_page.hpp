#pragma once

#include <string>
#include <string_view>

namespace tovrel::ui {

// The page a window shows once its page keeps crashing: it says so, and its
// button loads address again. The address stands in an attribute, escaped as
// HTML, and never in the page's script.
std::string crashed_page(std::string_view address);

}  // namespace tovrel::ui
