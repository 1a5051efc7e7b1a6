// The script template renderer and the labels written into page scripts.
// Fields separated by NUL: a template, a window label, a web view label,
// then pairs of a key (its first character "j" for a JSON value, anything
// else for a raw one) and a value. Rendering agrees with a plain reading of
// the placeholders, one position at a time, in which text a value brings in
// is never read again. A label that is UTF-8 reaches the page as a pure
// ASCII JSON string of itself; any other label is refused without a fault.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/scripts/page_script_set.hpp"
#include "bridge/scripts/template.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "web/text_encoding.hpp"

namespace {

using tovrel::bridge::TemplateValues;
using tovrel::fuzz::check;

// Keys as the host's templates spell them: lower-case words joined by single underscores.
bool is_template_key(std::string_view key) {
  const bool characters =
      !key.empty() && key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
  return characters && !key.starts_with('_') && !key.ends_with('_') && key.find("__") == std::string_view::npos;
}

std::string plain_rendering(std::string_view source, const TemplateValues& values) {
  std::string out;
  std::size_t at = 0;
  while (at < source.size()) {
    const std::string_view rest = source.substr(at);
    bool replaced = false;
    for (const auto& [key, json_text] : values.json) {
      const std::string placeholder = "__TEMPLATE_" + key + "__";
      if (!replaced && rest.starts_with(placeholder)) {
        out += tovrel::bridge::json_parse_expression(json_text);
        at += placeholder.size();
        replaced = true;
      }
    }
    for (const auto& [key, raw] : values.raw) {
      const std::string placeholder = "__RAW_" + key + "__";
      if (!replaced && rest.starts_with(placeholder)) {
        out += raw;
        at += placeholder.size();
        replaced = true;
      }
    }
    if (!replaced) out += source[at++];
  }
  return out;
}

// The JSON string literal that follows `label: ` after `owner` in the script.
std::string_view label_literal(std::string_view script, std::string_view owner) {
  const std::size_t owner_at = script.find(owner);
  check(owner_at != std::string_view::npos, "the metadata names each label's owner", owner);
  const std::size_t open = script.find("label: \"", owner_at);
  check(open != std::string_view::npos, "a label is written as a string", owner);
  std::size_t close = open + 8;
  while (close < script.size() && script[close] != '"') close += script[close] == '\\' ? 2 : 1;
  check(close < script.size(), "a label's string is closed", script.substr(open));
  return script.substr(open + 7, close - open - 6);
}

void check_label(const std::vector<tovrel::platform::UserScript>& scripts, std::string_view owner,
                 std::string_view label) {
  for (const auto& script : scripts) {
    if (script.source.find(owner) == std::string::npos) continue;
    const std::string_view literal = label_literal(script.source, owner);
    const bool printable_ascii = std::ranges::all_of(literal, [](char c) { return c >= 0x20 && c < 0x7F; });
    check(printable_ascii, "a label is written in printable ASCII", literal);
    const auto value = nlohmann::json::parse(literal, nullptr, false);
    check(value.is_string() && value.get<std::string>() == label, "a label reads back as itself", literal);
    return;
  }
  check(false, "some page script carries the label", owner);
}

void check_page_script_set(std::string_view window_label, std::string_view webview_label) {
  tovrel::bridge::PageScriptInputs inputs;
  inputs.window_label = window_label;
  inputs.webview_label = webview_label;
  const auto built = tovrel::bridge::build_page_script_set(inputs);
  const bool valid = tovrel::web::to_valid_utf8(window_label) == window_label &&
                     tovrel::web::to_valid_utf8(webview_label) == webview_label;
  check(built.ok() == valid, "exactly the labels that are UTF-8 are written",
        std::string(window_label) + "|" + std::string(webview_label));
  if (!valid) return;
  const auto& scripts = built.value();
  check_label(scripts, "currentWindow", window_label);
  check_label(scripts, "currentWebview", webview_label);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const std::string_view source = input.take_until('\0');
  const std::string_view window_label = input.take_until('\0');
  const std::string_view webview_label = input.take_until('\0');
  TemplateValues values;
  while (!input.rest().empty()) {
    const std::string_view named = input.take_until('\0');
    const std::string_view value = input.take_until('\0');
    if (named.empty() || !is_template_key(named.substr(1))) continue;
    auto& table = named.front() == 'j' ? values.json : values.raw;
    table.insert_or_assign(std::string(named.substr(1)), std::string(value));
  }
  const std::string rendered = tovrel::bridge::render_template(source, values);
  check(rendered == plain_rendering(source, values), "rendering agrees with a plain reading", source);
  check_page_script_set(window_label, webview_label);
  return 0;
}
