// The custom-scheme transport of the shipped bridge, given a request as the
// web view hands it over, written like HTTP: "METHOD URI", header lines
// "Name: value", an empty line, then the body. Every request is answered at
// most once and with the cross-origin headers; one with the host's key
// exactly once. A remote page's call always ends in the access list's
// refusal. The command a path names survives being percent-encoded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/ascii.hpp"
#include "bridge/access/local_origin_rule.hpp"
#include "bridge/invoke/scheme_request_parser.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/tests/recording_webviews.hpp"
#include "support/answer_scripts.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "support/shipped_bridge.hpp"
#include "web/text_encoding.hpp"

namespace {

using tovrel::bridge::BridgeCall;
using tovrel::fuzz::check;
using tovrel::fuzz::ShippedBridge;
using tovrel::platform::SchemeRequest;
using tovrel::platform::SchemeResponse;

SchemeRequest read_request(tovrel::fuzz::FuzzInput& input) {
  SchemeRequest request;
  const std::string_view request_line = input.take_line();
  const std::size_t space = request_line.find(' ');
  request.method = request_line.substr(0, space);
  if (space != std::string_view::npos) request.uri = request_line.substr(space + 1);
  for (std::string_view line = input.take_line(); !line.empty(); line = input.take_line()) {
    const std::size_t colon = line.find(':');
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (value.starts_with(' ')) value.remove_prefix(1);
    request.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
  }
  const std::string_view body = input.rest();
  request.body = tovrel::platform::body_in_memory({body.begin(), body.end()});
  return request;
}

void check_command_round_trip(std::string_view text) {
  const std::string command = tovrel::web::to_valid_utf8(text);
  std::string uri = "ipc://localhost/";
  for (const char c : command) {
    const auto byte = static_cast<std::uint8_t>(c);
    uri += '%';
    uri += tovrel::upper_hex_digit(byte >> 4);
    uri += tovrel::upper_hex_digit(byte);
  }
  uri += "?query#fragment";
  check(tovrel::bridge::command_from_uri(uri) == command, "a percent-encoded command reads back", uri);
}

void check_call_answer(const BridgeCall& call, const std::vector<SchemeResponse>& responses) {
  check(responses.size() == 1, "a call is answered exactly once", call.command);
  const SchemeResponse& response = responses.front();
  check(response.status == 200, "a call's answer has status 200");
  check(tovrel::find_header(response.headers, "Shell-Response") == "error",
        "the shipped access list refuses every call", call.command);
  const auto message = tovrel::fuzz::read_json(tovrel::bridge::testing::body_text(response), "a refusal is JSON");
  check(message.is_string(), "a refusal is a message", tovrel::bridge::testing::body_text(response));
  if (!tovrel::bridge::is_local(call.url) && call.command != tovrel::bridge::channel_fetch_command) {
    check(message == "Command " + call.command + " not allowed by ACL",
          "a remote page's call ends with the access list's refusal", tovrel::bridge::testing::body_text(response));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const SchemeRequest request = read_request(input);
  check_command_round_trip(request.uri);

  ShippedBridge& bridge = ShippedBridge::instance();
  const auto parsed = tovrel::bridge::parse_scheme_request(
      request, [](std::string_view key) { return key == ShippedBridge::invoke_key; });
  // The bridge may answer a request it holds while it takes a later one, so
  // the answers are kept as long as the responder.
  const auto answers = std::make_shared<std::vector<SchemeResponse>>();
  bridge.calls().handle_scheme_request(ShippedBridge::webview_label, request, [answers](SchemeResponse response) {
    check(answers->empty(), "a request is answered at most once");
    answers->push_back(std::move(response));
  });
  const std::vector<SchemeResponse>& responses = *answers;
  check(bridge.take_scripts().empty(), "the custom scheme answers without scripts");
  for (const auto& response : responses) {
    check(tovrel::find_header(response.headers, "Access-Control-Allow-Origin") == "*",
          "every answer lets the page read it");
  }

  if (request.method == "OPTIONS" || request.method != "POST") {
    check(responses.size() == 1 && responses.front().status == (request.method == "OPTIONS" ? 200 : 405),
          "a preflight is allowed and any method but POST refused", request.method);
    return 0;
  }
  if (!parsed) {
    const std::string& refusal = parsed.error().message;
    check(responses.size() == 1 && responses.front().status == 500 &&
              tovrel::bridge::testing::body_text(responses.front()) == refusal,
          "an unreadable request gets its reason back", refusal);
    return 0;
  }
  if (std::holds_alternative<tovrel::bridge::KeyMismatch>(parsed.value())) {
    // It may be let go later, when newer ones push it out of the bridge's hold.
    check(responses.empty(), "a call with a wrong key is not answered", request.uri);
    return 0;
  }
  check_call_answer(std::get<BridgeCall>(parsed.value()), responses);
  return 0;
}
