#pragma once

#include <string>
#include <string_view>

namespace tovrel::ui {

// Text made safe to stand as HTML text or as a quoted attribute value: &, <,
// >, " and ' become character references, so a page's address can neither
// close an element, end a script nor leave its attribute.
std::string escape_html(std::string_view text);

}  // namespace tovrel::ui
