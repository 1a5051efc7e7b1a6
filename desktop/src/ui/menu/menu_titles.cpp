#include "ui/menu/menu_titles.hpp"

#include "base/ascii.hpp"

namespace tovrel::ui {
namespace {

bool is_blank(std::string_view text) { return trim(text, ascii_whitespace).empty(); }

}  // namespace

std::string title_with_application_name(std::string_view stored_text,
                                        const std::optional<std::string>& application_name) {
  std::string title(stored_text);
  if (!application_name || is_blank(*application_name)) return title;
  title += ' ';
  for (const char character : *application_name) {
    if (character == '&') title += '&';
    title += character;
  }
  return title;
}

std::string strip_mnemonics(std::string_view title) {
  std::string shown;
  shown.reserve(title.size());
  for (std::size_t at = 0; at < title.size(); ++at) {
    if (title[at] == '&') {
      ++at;
      if (at == title.size()) break;
    }
    shown += title[at];
  }
  return shown;
}

}  // namespace tovrel::ui
