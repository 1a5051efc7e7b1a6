#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrel::ui {

// stored_text, one space and the application name with every "&" doubled so
// that it survives mnemonic stripping; stored_text alone when the name is
// absent or blank.
std::string title_with_application_name(std::string_view stored_text,
                                        const std::optional<std::string>& application_name);

// The title as shown: "&x" becomes "x", "&&" becomes "&", and a "&" at the end
// is dropped.
std::string strip_mnemonics(std::string_view title);

}  // namespace tovrel::ui
