#pragma once

#include <string_view>

namespace tovrel::bridge {

// True when every character of the UTF-8 text is a letter or digit of any
// script, or one of the ASCII characters in extra. Invalid UTF-8 is false.
// Window labels and event names share this rule, with extra "-/:_".
bool is_alphanumeric_name(std::string_view utf8, std::string_view extra);

}  // namespace tovrel::bridge
