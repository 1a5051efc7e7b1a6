/*
 * Fills placeholders in script sources with a single left-to-right scan. At each double underscore
 * it tries the JSON values, then the raw ones, and copies the text through when neither has the
 * key.
 */
#include "bridge/scripts/template.hpp"

#include <optional>

namespace tovrel::bridge {
namespace {

constexpr std::string_view json_prefix = "__TEMPLATE_";
constexpr std::string_view raw_prefix = "__RAW_";
constexpr std::string_view placeholder_end = "__";

struct Replacement {
  std::string_view text;
  std::size_t placeholder_length = 0;
};

// The returned text is a view into values, so the map must outlive the replacement.
std::optional<Replacement> lookup(std::string_view text, std::string_view prefix,
                                  const std::map<std::string, std::string, std::less<>>& values) {
  if (!text.starts_with(prefix)) return std::nullopt;
  // The key ends at the first double underscore after the prefix, so a key that contains one can
  // never match.
  const std::size_t key_end = text.find(placeholder_end, prefix.size());
  if (key_end == std::string_view::npos) return std::nullopt;
  const auto found = values.find(text.substr(prefix.size(), key_end - prefix.size()));
  if (found == values.end()) return std::nullopt;
  // For __RAW_crossing__ the prefix takes 6 characters and the key 8, so key_end is 14 and the
  // placeholder length 16.
  return Replacement{found->second, key_end + placeholder_end.size()};
}

}  // namespace

std::string json_parse_expression(std::string_view json_text) {
  std::string expression = "JSON.parse('";
  // The wrapper takes 14 characters; escapes beyond the two left over make the string grow.
  expression.reserve(json_text.size() + 16);
  for (const char c : json_text) {
    switch (c) {
      // The JavaScript literal undoes one level of escaping before JSON.parse sees the text, so
      // JSON's own backslashes must be doubled.
      case '\\': expression += "\\\\"; break;
      case '\'': expression += "\\'"; break;
      case '\n': expression += "\\n"; break;
      case '\r': expression += "\\r"; break;
      default: expression += c;
    }
  }
  expression += "')";
  return expression;
}

std::string render_template(std::string_view source, const TemplateValues& values) {
  // JSON values are turned into their expressions once, not per occurrence.
  std::map<std::string, std::string, std::less<>> json_expressions;
  for (const auto& [key, json_text] : values.json) json_expressions.emplace(key, json_parse_expression(json_text));

  std::string rendered;
  rendered.reserve(source.size());
  std::size_t position = 0;
  while (true) {
    const std::size_t candidate = source.find("__", position);
    if (candidate == std::string_view::npos) break;
    rendered.append(source.substr(position, candidate - position));
    const std::string_view rest = source.substr(candidate);
    auto replacement = lookup(rest, json_prefix, json_expressions);
    if (!replacement) replacement = lookup(rest, raw_prefix, values.raw);
    if (replacement) {
      rendered.append(replacement->text);
      position = candidate + replacement->placeholder_length;
    } else {
      // Stepping one underscore, not two, still finds a placeholder that follows an extra one: in
      // ___RAW_crossing__ the match starts at the second character.
      rendered += '_';
      position = candidate + 1;
    }
  }
  rendered.append(source.substr(position));
  return rendered;
}

}  // namespace tovrel::bridge
