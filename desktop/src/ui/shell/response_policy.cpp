#include "ui/shell/response_policy.hpp"

#include <algorithm>

namespace tovrel::ui {
namespace {

std::string_view trim(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  const auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  return std::ranges::equal(
      text, lower, [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
}

}  // namespace

bool is_attachment(std::string_view content_disposition) {
  return equals_ignoring_ascii_case(trim(content_disposition.substr(0, content_disposition.find(';'))), "attachment");
}

platform::ResponseDecision decide_response(const platform::ResponseInfo& response, DownloadHandler handler) {
  const bool showable = response.engine_can_show && !(response.is_http && is_attachment(response.content_disposition));
  if (showable || handler == DownloadHandler::Absent) return platform::ResponseDecision::Show;
  return platform::ResponseDecision::Download;
}

std::string_view sendable_header_value(std::string_view value) {
  const bool visible = std::ranges::all_of(value, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 32 && byte <= 126);
  });
  return visible ? value : std::string_view{};
}

}  // namespace tovrel::ui
