/*
 * Builds the JavaScript text that hands the result of a call back to the page. The reply's kind
 * picks the success or the error callback, helpers turn the value into script text, and
 * run_callback_script puts both into one call. Arguments are spliced in as code, so they must
 * already be valid expressions.
 */
#include "bridge/invoke/answer_script.hpp"

#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/template.hpp"

namespace tovrel::bridge {

std::string run_callback_script(std::uint32_t id, std::string_view argument) {
  std::string script = "window.";
  script += internals_global;
  script += ".runCallback(";
  script += std::to_string(id);
  script += ", ";
  script += argument;
  script += ")";
  return script;
}

std::string json_callback_argument(std::string_view json_text) {
  const bool container = json_text.starts_with('{') || json_text.starts_with('[');
  // Text of exactly 10240 bytes is still written as a literal, and so is a long string, whatever
  // its size.
  if (json_text.size() > json_parse_threshold && container) {
    std::string wrapped = json_parse_expression(json_text);
    // Quoting makes the text longer, so the limit is checked on the finished expression; past it,
    // the plain literal is used.
    if (wrapped.size() <= longest_script_string) return wrapped;
  }
  return std::string(json_text);
}

std::string byte_array_json(const Bytes& bytes) {
  std::string json = "[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) json += ',';
    json += std::to_string(bytes[i]);
  }
  json += ']';
  return json;
}

std::string answer_script(const CallReply& reply, std::uint32_t callback, std::uint32_t error) {
  switch (reply.kind) {
    case CallReply::Kind::RawSuccess: return run_callback_script(callback, byte_array_json(reply.raw));
    case CallReply::Kind::JsonSuccess:
    case CallReply::Kind::Failure: {
      // The text goes into a script as code, so it must be JSON and nothing more.
      if (!nlohmann::json::accept(reply.json)) {
        return run_callback_script(error, json_string("the answer of the call is not valid JSON"));
      }
      const bool success = reply.kind == CallReply::Kind::JsonSuccess;
      return run_callback_script(success ? callback : error, json_callback_argument(reply.json));
    }
  }
  // Reached only for a kind outside the cases above, so that the page still gets an answer.
  return run_callback_script(error, json_string("the answer of the call has an unknown kind"));
}

std::string console_error_script(std::string_view message) { return "console.error(" + json_string(message) + ")"; }

std::string json_string(std::string_view text) {
  // The replace handler matters because dump throws on malformed UTF-8 by default.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tovrel::bridge
