/*
 * Writes and reads the "&" marks in menu titles. Placing a mark and reading one both ask
 * mnemonic_key what can be picked, so a mark added by with_free_mnemonic is one that
 * read_mnemonic_marks accepts.
 */
#include "ui/menu/menu_titles.hpp"

#include "base/ascii.hpp"

namespace tovrel::ui {
namespace {

bool is_blank(std::string_view text) { return trim(text, ascii_whitespace).empty(); }

// A mnemonic is typed, so it can only be a key that every keyboard layout
// gives without a compose step.
std::optional<char> mnemonic_key(char character) {
  if (character >= 'A' && character <= 'Z') return static_cast<char>(character - 'A' + 'a');
  if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) return character;
  return std::nullopt;
}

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

ShownTitle read_mnemonic_marks(std::string_view title) {
  ShownTitle shown;
  shown.text.reserve(title.size());
  for (std::size_t at = 0; at < title.size(); ++at) {
    if (title[at] == '&') {
      ++at;
      if (at == title.size()) break;
      // Taken before the character is appended, so the size is its index: "Cu&t" gives the text
      // "Cut" and mnemonic 2.
      if (title[at] != '&' && !shown.mnemonic && mnemonic_key(title[at])) shown.mnemonic = shown.text.size();
    }
    shown.text += title[at];
  }
  return shown;
}

std::optional<char> marked_mnemonic(std::string_view title) {
  const ShownTitle shown = read_mnemonic_marks(title);
  if (!shown.mnemonic) return std::nullopt;
  return mnemonic_key(shown.text[*shown.mnemonic]);
}

std::string with_free_mnemonic(std::string_view title, std::string& taken) {
  // The key of a title already marked is not added to taken here; the caller has to collect those
  // keys before it fills in the others.
  if (marked_mnemonic(title)) return std::string(title);
  for (std::size_t at = 0; at < title.size(); ++at) {
    if (title[at] == '&') {
      ++at;  // a doubled "&" is text, and any other mark picks nothing
      continue;
    }
    const auto key = mnemonic_key(title[at]);
    // With "ct" taken, "Close" skips its C, picks l and becomes "C&lose", leaving "ctl" for the
    // next title.
    if (!key || taken.find(*key) != std::string::npos) continue;
    taken += *key;
    std::string marked(title);
    marked.insert(at, 1, '&');
    return marked;
  }
  return std::string(title);
}

}  // namespace tovrel::ui
