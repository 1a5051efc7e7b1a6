#pragma once

#include <string_view>

#include "platform/seam/events.hpp"

namespace tovrel::ui {

// True when a Content-Disposition value asks for the response to be saved:
// its first ";"-separated part, trimmed, is "attachment" in any letter case.
bool is_attachment(std::string_view content_disposition);

enum class DownloadHandler { Absent, Present };

// A response the engine can show, and that is not an HTTP attachment, is
// shown. Without a download handler, which the host never has, the rest is
// shown too if the engine can, and otherwise fails as a load: nothing is saved.
platform::ResponseDecision decide_response(const platform::ResponseInfo& response, DownloadHandler handler);

// A header value holding anything but visible ASCII or tab is sent empty.
std::string_view sendable_header_value(std::string_view value);

}  // namespace tovrel::ui
