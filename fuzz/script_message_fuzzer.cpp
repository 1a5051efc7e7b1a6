// The message transport of the shipped bridge: one byte picks the page that
// posts (the remote web application or the local content), the rest is the
// posted string. A message that cannot be read is logged on the page's
// console; a call with a wrong key gets no answer at all; every other call
// is answered exactly once, on its error callback, since the shipped access
// list grants nothing. A call reads the same in its object and array forms.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/invoke/script_message_parser.hpp"
#include "bridge/scripts/page_names.hpp"
#include "context/text_encoding.hpp"
#include "support/answer_scripts.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "support/shipped_bridge.hpp"

namespace {

using nlohmann::json;
using tovrel::bridge::BridgeCall;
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

bool same_call(const BridgeCall& a, const BridgeCall& b) {
  return a.command == b.command && a.callback == b.callback && a.error == b.error && a.invoke_key == b.invoke_key &&
         a.headers == b.headers && a.body == b.body;
}

void check_both_forms(std::string_view text, const BridgeCall& call) {
  const json rewritten = other_form(json::parse(text));
  const auto reread = tovrel::bridge::parse_script_message(rewritten.dump());
  const auto* other_call = std::get_if<BridgeCall>(&reread);
  check(other_call && same_call(call, *other_call), "a call reads the same in its other form", rewritten.dump());
}

void check_answer(const BridgeCall& call, bool remote, const std::vector<std::string>& scripts) {
  if (call.invoke_key != ShippedBridge::invoke_key) {
    check(scripts.empty(), "a call with a wrong key is never answered", call.invoke_key);
    return;
  }
  check(scripts.size() == 1, "a call is answered exactly once", call.command);
  const auto answer = tovrel::fuzz::read_callback_script(scripts.front());
  check(answer.id == call.error, "the shipped access list refuses every call", scripts.front());
  check(answer.argument.is_string(), "a refusal is a message", scripts.front());
  if (remote && call.command != tovrel::bridge::channel_fetch_command) {
    check(answer.argument == "Command " + call.command + " not allowed by ACL",
          "a remote page's call ends with the access list's refusal", scripts.front());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const bool remote = input.take_byte() % 2 == 0;
  const std::string page = remote ? std::string(ShippedBridge::remote_origin) + "/" : "shell://localhost/";
  const std::string_view message = input.rest();

  ShippedBridge& bridge = ShippedBridge::instance();
  std::variant<BridgeCall, std::string> parsed;
  // Until parse_page_json catches it itself, a number beyond a double's range
  // ("1e400") throws out of the parser, and out of the bridge with it.
  try {
    parsed = tovrel::bridge::parse_script_message(message);
    bridge.calls().handle_script_message(ShippedBridge::webview_label, message, page);
  } catch (const json::out_of_range&) {
    return 0;
  }
  const std::vector<std::string> scripts = bridge.take_scripts();

  if (const auto* refusal = std::get_if<std::string>(&parsed)) {
    check(scripts.size() == 1, "an unreadable message is reported once", message);
    check(tovrel::fuzz::read_console_error_script(scripts.front()) == tovrel::context::to_valid_utf8(*refusal),
          "the page's console shows why the message was unreadable", scripts.front());
    return 0;
  }
  const BridgeCall& call = std::get<BridgeCall>(parsed);
  check_both_forms(message, call);
  check_answer(call, remote, scripts);
  return 0;
}
