/*
 * Turns scripts bound for a page back into the values they carry, ending the run through check at
 * the first departure from the expected shape. Both script readers strip the fixed wrapper with
 * between and pass what remains to read_json; a callback argument wrapped in JSON.parse is
 * unquoted first. The checks come in order, so each step can rely on what the earlier ones
 * established.
 */
#include "support/answer_scripts.hpp"

#include <charconv>

#include "bridge/scripts/page_names.hpp"
#include "support/fuzz_check.hpp"

namespace tovrel::fuzz {
namespace {

// Cuts prefix and suffix off text, failing the run when either is not there.
std::string_view between(std::string_view text, std::string_view prefix, std::string_view suffix,
                         std::string_view what) {
  // The size test stops prefix and suffix from sharing characters: "JSON.parse(')" starts and ends
  // correctly, but its 13 characters are fewer than 12 + 2, and the length computed below would
  // wrap around.
  check(text.starts_with(prefix) && text.ends_with(suffix) && text.size() >= prefix.size() + suffix.size(), what, text);
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

// The text of a single-quoted script literal, as the engine reads it; only
// the escapes the host writes may occur, and no bare quote or line break
// may end the literal early.
std::string unquote_single_quoted(std::string_view literal) {
  std::string text;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    const char c = literal[i];
    check(c != '\'' && c != '\n' && c != '\r', "a JSON.parse literal holds no bare quote or line break", literal);
    if (c != '\\') {
      text += c;
      continue;
    }
    check(i + 1 < literal.size(), "a JSON.parse literal does not end in a backslash", literal);
    // The increment consumes the escaped character, so an escaped quote does not reach the
    // bare-quote check above.
    switch (literal[++i]) {
      case '\\': text += '\\'; break;
      case '\'': text += '\''; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      default: check(false, "a JSON.parse literal holds only the escapes the host writes", literal);
    }
  }
  return text;
}

}  // namespace

nlohmann::json read_json(std::string_view text, std::string_view what) {
  // With exceptions turned off, malformed text yields a discarded value, which check can report.
  auto value = nlohmann::json::parse(text, nullptr, false);
  check(!value.is_discarded(), what, text);
  return value;
}

CallbackCall read_callback_script(std::string_view script) {
  const std::string prefix = "window." + std::string(bridge::internals_global) + ".runCallback(";
  const std::string_view call = between(script, prefix, ")", "an answer script runs one callback");
  // Only the first separator splits the call; later ones belong to the argument.
  const std::size_t comma = call.find(", ");
  check(comma != std::string_view::npos, "a callback gets an id and an argument", script);
  CallbackCall read;
  const auto [end, error] = std::from_chars(call.data(), call.data() + comma, read.id);
  // Parsing must stop exactly at the comma, so "12x" fails, as does a number too large for the
  // 32-bit id.
  check(error == std::errc{} && end == call.data() + comma, "a callback id is a decimal number", script);
  const std::string_view argument = call.substr(comma + 2);
  if (argument.starts_with("JSON.parse(")) {
    const std::string text =
        unquote_single_quoted(between(argument, "JSON.parse('", "')", "JSON.parse takes one literal"));
    read.argument = read_json(text, "the literal of JSON.parse is JSON");
  } else {
    read.argument = read_json(argument, "a callback argument is JSON");
  }
  return read;
}

std::string read_console_error_script(std::string_view script) {
  const auto value = read_json(between(script, "console.error(", ")", "a console error script logs one value"),
                               "a console error logs JSON");
  // Any JSON value gets this far, and get would throw on a number.
  check(value.is_string(), "a console error logs a string", script);
  return value.get<std::string>();
}

}  // namespace tovrel::fuzz
