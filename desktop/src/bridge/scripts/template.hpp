#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tovrel::bridge {

// A JavaScript expression that evaluates to the value of json_text: the text
// inside JSON.parse('...'), with every backslash and single quote escaped
// by one more backslash. Line breaks, which JSON allows between tokens, are
// written as escapes too, so any JSON text gives a valid literal.
std::string json_parse_expression(std::string_view json_text);

// What fills a script template's placeholders, by key. A JSON value (given
// as its JSON text) replaces __TEMPLATE_<key>__ with json_parse_expression;
// a raw value replaces __RAW_<key>__ as it stands.
struct TemplateValues {
  std::map<std::string, std::string, std::less<>> json;
  std::map<std::string, std::string, std::less<>> raw;
};

// Replaces every placeholder of a known key in one pass, so text that a value
// brings in is never searched for placeholders itself. Placeholders of
// unknown keys stay as they are.
std::string render_template(std::string_view source, const TemplateValues& values);

}  // namespace tovrel::bridge
