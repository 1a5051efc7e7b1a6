// The answer writer: whatever value a call answers with, and whatever text
// or bytes it carries, reads back the same on the page, through the scheme's
// response body and through the script that runs the page's callback. Text
// that is not JSON never reaches a script as code.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/invoke/answer_script.hpp"
#include "bridge/invoke/page_json.hpp"
#include "bridge/invoke/reply.hpp"
#include "bridge/invoke/scheme_response.hpp"
#include "bridge/scripts/template.hpp"
#include "bridge/tests/recording_webviews.hpp"
#include "support/answer_scripts.hpp"
#include "support/fuzz_check.hpp"
#include "web/text_encoding.hpp"

namespace {

using nlohmann::json;
using tovrel::bridge::CallReply;
using tovrel::fuzz::check;
using tovrel::fuzz::read_callback_script;
using tovrel::fuzz::read_json;

constexpr std::uint32_t success_id = 11;
constexpr std::uint32_t error_id = 22;

void check_value_answer(const CallReply& reply, const json& value) {
  check(read_json(reply.json, "an answer is JSON") == value, "an answer reads back as its value", reply.json);
  const auto response = tovrel::bridge::answer_response(reply);
  check(tovrel::find_header(response.headers, "Shell-Response") == "ok", "a value answer is a success");
  check(read_json(tovrel::bridge::testing::body_text(response), "a response body is JSON") == value,
        "a response body reads back as the value", reply.json);
  const auto callback = read_callback_script(tovrel::bridge::answer_script(reply, success_id, error_id));
  check(callback.id == success_id && callback.argument == value, "a value reaches the success callback intact",
        reply.json);
}

void check_failure_answer(std::string_view message) {
  const CallReply reply = tovrel::bridge::failure_reply(message);
  const std::string readable = tovrel::web::to_valid_utf8(message);
  check(read_json(reply.json, "a failure is JSON") == readable, "a failure reads back as its message", reply.json);
  const auto callback = read_callback_script(tovrel::bridge::answer_script(reply, success_id, error_id));
  check(callback.id == error_id && callback.argument == readable, "a failure reaches the error callback", message);
}

// A reply whose text came from anywhere: only JSON may become an argument.
void check_text_answer(std::string_view text) {
  const CallReply reply{CallReply::Kind::JsonSuccess, std::string(text), {}};
  const auto callback = read_callback_script(tovrel::bridge::answer_script(reply, success_id, error_id));
  if (json::accept(text)) {
    check(callback.id == success_id && callback.argument == json::parse(text), "JSON text is handed on as it is", text);
  } else {
    check(callback.id == error_id && callback.argument.is_string(), "text that is not JSON ends in an error", text);
  }
}

void check_raw_answer(std::string_view bytes) {
  const CallReply reply = CallReply::success_raw({bytes.begin(), bytes.end()});
  const auto response = tovrel::bridge::answer_response(reply);
  check(tovrel::bridge::testing::body_text(response) == bytes, "raw bytes are the response body as they are");
  const auto callback = read_callback_script(tovrel::bridge::answer_script(reply, success_id, error_id));
  json expected = json::array();
  for (const char byte : bytes) expected.push_back(static_cast<std::uint8_t>(byte));
  check(callback.id == success_id && callback.argument == expected, "raw bytes reach the page as their values");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_failure_answer(text);
  check_text_answer(text);
  check_raw_answer(text);

  const auto parsed = tovrel::bridge::parse_page_json(text);
  const json* value = parsed ? &parsed.value() : nullptr;
  if (!value) return 0;
  check_value_answer(tovrel::bridge::json_reply(*value), *value);
  check_value_answer(CallReply::success(*value), *value);
  // Large answers reach the page as JSON.parse of a literal; the form is
  // checked on every value rather than only on those above the threshold.
  const std::string literal = tovrel::bridge::json_parse_expression(tovrel::bridge::json_reply(*value).json);
  check(read_callback_script(tovrel::bridge::run_callback_script(success_id, literal)).argument == *value,
        "JSON.parse of the literal gives the value back", literal);
  return 0;
}
