#include "ui/menu/menu_titles.hpp"

namespace tovrel::ui {
namespace {

constexpr std::string_view white_space = " \t\n\v\f\r";

bool is_blank(std::string_view text) { return text.find_first_not_of(white_space) == std::string_view::npos; }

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
