#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tovrel::e2e {

// The text the clipboard of the X display `display_name` holds, as UTF-8, asked of its
// owner the way a program pasting it would. Nothing when no one owns the clipboard,
// the owner offers no text, or it does not answer within `timeout`. Lets a test read
// what a page shows without looking at pixels: select it, copy it, read it here.
std::optional<std::string> clipboard_text(const std::string& display_name, std::chrono::milliseconds timeout);

}  // namespace tovrel::e2e
