// The message transport of the shipped bridge: one byte picks the page that
// posts (the remote web application or the local content), the rest is the
// posted string. A message that cannot be read is logged on the page's
// console; a call with a wrong key gets no answer at all; every other call
// is answered exactly once, on its error callback, since the shipped access
// list grants nothing: a payload that cannot be read is refused, and so is
// any call from a remote frame. A call reads the same in its object and
// array forms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/access/local_origin_rule.hpp"
#include "bridge/invoke/script_message_parser.hpp"
#include "bridge/scripts/page_names.hpp"
#include "support/answer_scripts.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "support/shipped_bridge.hpp"
#include "web/text_encoding.hpp"

namespace {

using nlohmann::json;
using tovrel::bridge::BridgeCall;
using tovrel::bridge::ScriptMessage;
using tovrel::fuzz::check;
using tovrel::fuzz::ShippedBridge;

constexpr std::string_view field_names[] = {"cmd", "callback", "error", "payload", "options", "__SHELL_INVOKE_KEY__"};

// The same call written in the other form: an object as an array, an array as an object.
json other_form(const json& message) {
  json other = message.is_array() ? json::object() : json::array();
  for (std::size_t i = 0; i < std::size(field_names); ++i) {
    const std::string name(field_names[i]);
    if (message.is_array()) {
      other[name] = message[i];
    } else {
      other.push_back(message.contains(name) ? message[name] : json(nullptr));
    }
  }
  return other;
}

bool same_message(const ScriptMessage& a, const ScriptMessage& b) {
  return a.call.command == b.call.command && a.call.callback == b.call.callback && a.call.error == b.call.error &&
         a.call.invoke_key == b.call.invoke_key && a.call.headers == b.call.headers && a.call.body == b.call.body &&
         a.payload_text == b.payload_text && a.frame_url == b.frame_url;
}

// The bridge's own envelope fields have no place in the array form.
void check_both_forms(std::string_view text, const ScriptMessage& read) {
  const json message = json::parse(text);
  if (message.contains("serializedPayload") || message.contains("frameUrl")) return;
  const json rewritten = other_form(message);
  const auto reread = tovrel::bridge::parse_script_message(rewritten.dump());
  check(reread && same_message(read, reread.value()), "a call reads the same in its other form", rewritten.dump());
}

// What the call must end with under the shipped access list, when the
// access list is what ends it.
std::optional<std::string> expected_refusal(const ScriptMessage& read, std::string_view page) {
  if (read.payload_text) {
    const auto payload = tovrel::bridge::parse_payload_text(*read.payload_text);
    if (!payload) return tovrel::web::to_valid_utf8(payload.error().message);
  }
  // The address a message names only narrows the web view's own.
  const std::string url = read.frame_url.value_or(std::string(page));
  const bool local = tovrel::bridge::is_local(url) && tovrel::bridge::is_local(page);
  if (local || read.call.command == tovrel::bridge::channel_fetch_command) return std::nullopt;
  return "Command " + read.call.command + " not allowed by ACL";
}

void check_answer(const ScriptMessage& read, std::string_view page, const std::vector<std::string>& scripts) {
  const BridgeCall& call = read.call;
  if (call.invoke_key != ShippedBridge::invoke_key) {
    check(scripts.empty(), "a call with a wrong key is never answered", call.invoke_key);
    return;
  }
  check(scripts.size() == 1, "a call is answered exactly once", call.command);
  const auto answer = tovrel::fuzz::read_callback_script(scripts.front());
  check(answer.id == call.error, "the shipped access list refuses every call", scripts.front());
  check(answer.argument.is_string(), "a refusal is a message", scripts.front());
  if (const auto refusal = expected_refusal(read, page)) {
    check(answer.argument == *refusal, "a remote page's call ends with the access list's refusal", scripts.front());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const bool remote = input.take_byte() % 2 == 0;
  const std::string page = remote ? std::string(ShippedBridge::remote_origin) + "/" : "shell://localhost/";
  const std::string_view message = input.rest();

  ShippedBridge& bridge = ShippedBridge::instance();
  const auto parsed = tovrel::bridge::parse_script_message(message);
  bridge.calls().handle_script_message(ShippedBridge::webview_label, message, page);
  const std::vector<std::string> scripts = bridge.take_scripts();

  if (!parsed) {
    check(scripts.size() == 1, "an unreadable message is reported once", message);
    check(
        tovrel::fuzz::read_console_error_script(scripts.front()) == tovrel::web::to_valid_utf8(parsed.error().message),
        "the page's console shows why the message was unreadable", scripts.front());
    return 0;
  }
  const ScriptMessage& read = parsed.value();
  check_both_forms(message, read);
  check_answer(read, page, scripts);
  return 0;
}
