// The event-name and window-label rules and the EmitTarget reader: a name
// line, then the JSON of a target. Both rules accept exactly the UTF-8
// text whose characters the C library calls alphanumeric, or "-", "/", ":"
// and "_", and such a name can stand between single quotes in a script. A
// target that reads, reads back the same from the JSON it writes.
#include <clocale>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "bridge/events/emit_target.hpp"
#include "bridge/events/event_name.hpp"
#include "context/window_settings.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "ui/shell/native_window_from_settings.hpp"

namespace {

using tovrel::bridge::EmitTarget;
using tovrel::fuzz::check;

// The same rule read with the C library's own UTF-8 decoder.
bool reference_name_rule(std::string_view name) {
  std::mbstate_t state{};
  std::size_t at = 0;
  while (at < name.size()) {
    wchar_t c = 0;
    const std::size_t length = std::mbrtowc(&c, name.data() + at, name.size() - at, &state);
    if (length == 0) return false;  // a NUL, which is no letter either
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) return false;
    const bool extra = c == L'-' || c == L'/' || c == L':' || c == L'_';
    if (!extra && !std::iswalnum(static_cast<std::wint_t>(c))) return false;
    at += length;
  }
  return true;
}

// A line break or a quote or backslash would let the name out of its quotes.
bool fits_between_single_quotes(std::string_view name) {
  for (const std::string_view breaking : {"'", "\\", "\n", "\r", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    if (name.find(breaking) != std::string_view::npos) return false;
  }
  return true;
}

void check_name(std::string_view name) {
  const bool valid = tovrel::bridge::is_valid_event_name(name);
  check(valid == reference_name_rule(name), "event names follow the C library's letters and digits", name);
  if (valid) check(fits_between_single_quotes(name), "a valid event name stays inside its quotes", name);

  tovrel::context::WindowSettings settings;
  settings.label = name;
  check(tovrel::ui::check_window_settings(settings).ok() == valid, "window labels follow the event-name rule", name);
}

void check_target(std::string_view text) {
  const auto value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return;
  const auto read = tovrel::bridge::emit_target_from_json(value);
  if (!read) {
    check(!read.error().message.empty(), "a refused target says why", text);
    return;
  }
  const auto& target = read.value();
  check(tovrel::bridge::has_label(target.kind) || target.label.empty(), "only labelled kinds carry a label", text);
  const auto written = tovrel::bridge::to_json(target);
  const auto reread = tovrel::bridge::emit_target_from_json(nlohmann::json::parse(written.dump()));
  check(reread && reread.value() == target, "a target reads back from the JSON it writes", written.dump());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  check(std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr, "the C.UTF-8 locale exists");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  check_name(input.take_line());
  check_target(input.rest());
  return 0;
}
