#pragma once

#include <string>
#include <string_view>

namespace tovrel::web {

// Text as it may stand in HTML, in element content or in a quoted attribute
// value: "&", "<", ">", '"' and "'" become character references, so the text
// can neither start a tag, such as one that ends a <script>, nor leave its
// attribute. Anything else, UTF-8 included, is kept as it is.
std::string escape_html(std::string_view text);

}  // namespace tovrel::web
