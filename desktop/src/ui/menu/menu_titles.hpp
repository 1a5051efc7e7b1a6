#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrel::ui {

// stored_text, one space and the application name with every "&" doubled so
// that it survives mnemonic stripping; stored_text alone when the name is
// absent or blank.
std::string title_with_application_name(std::string_view stored_text,
                                        const std::optional<std::string>& application_name);

struct ShownTitle {
  std::string text;
  // The byte of text that the first mark picked.
  std::optional<std::size_t> mnemonic;
  bool operator==(const ShownTitle&) const = default;
};

// The title as shown: "&x" becomes "x" and marks x as the mnemonic, "&&"
// becomes "&", and a "&" at the end is dropped. Only the first mark on an
// ASCII letter or digit counts; a menu cannot be typed into with others.
ShownTitle read_mnemonic_marks(std::string_view title);

// The lower-case character that the title's mnemonic mark picks, if any.
std::optional<char> marked_mnemonic(std::string_view title);

// The title with a mark before its first ASCII letter or digit whose lower
// case is not in taken, which then holds it too; unchanged when the title has
// a mark already or nothing is left to pick.
std::string with_free_mnemonic(std::string_view title, std::string& taken);

}  // namespace tovrel::ui
