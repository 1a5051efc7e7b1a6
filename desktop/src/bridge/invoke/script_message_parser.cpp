/*
 * Turns the text of a posted call message into a ScriptMessage, or into the first error met. The
 * body is size-checked and parsed, the six fields are located as pointers into the parsed JSON,
 * and each is then checked and copied out, so the parsed message must outlive the field table.
 * Missing fields are reported before wrong types. The envelope's text payload is stored unread,
 * and parse_payload_text reads it in a separate call.
 */
#include "bridge/invoke/script_message_parser.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "bridge/invoke/page_json.hpp"

namespace tovrel::bridge {
namespace {

using nlohmann::json;

// These names, the enumerators of Field and the values of an array message share one order: index
// 3 is payload in all three. Changing one alone would pair values with the wrong fields.
constexpr std::array<std::string_view, 6> field_names{"cmd",     "callback", "error",
                                                      "payload", "options",  "__SHELL_INVOKE_KEY__"};
// The field named Error hides tovrel::Error here, which is spelled in full.
enum Field : std::size_t { Cmd, Callback, Error, Payload, Options, InvokeKey };

// The six fields, in order, whichever form the message took; nullptr where
// an object lacks one.
using Fields = std::array<const json*, 6>;

Result<Fields> fields_of(const json& message) {
  Fields fields{};
  if (message.is_array()) {
    // The count must match exactly, since position is the only thing that names a value here;
    // options is passed as null rather than left out.
    if (message.size() != fields.size()) {
      return tovrel::Error{"a call message array must hold 6 values, not " + std::to_string(message.size())};
    }
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = &message[i];
    return fields;
  }
  if (!message.is_object()) return tovrel::Error{"a call message must be a JSON object or array"};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto found = message.find(field_names[i]);
    fields[i] = found == message.end() ? nullptr : &*found;
  }
  return fields;
}

tovrel::Error missing(Field field) { return {"missing field `" + std::string(field_names[field]) + "`"}; }

tovrel::Error wrong_type(Field field, std::string_view expected) {
  return {"invalid type for field `" + std::string(field_names[field]) + "`: expected " + std::string(expected)};
}

// The JSON reader keeps every non-negative integer as unsigned, so negative
// numbers and fractions fail the first test.
std::optional<std::uint32_t> as_u32(const json& value) {
  if (!value.is_number_unsigned()) return std::nullopt;
  const auto number = value.get<std::uint64_t>();
  // 4294967295 is accepted and 4294967296 is refused here, before the cast could wrap it to 0.
  if (number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

Result<Headers> headers_of(const json* options) {
  Headers headers;
  if (options == nullptr || options->is_null()) return headers;
  if (!options->is_object()) return wrong_type(Options, "an object");
  // The page says whether it gave up on the custom scheme; the answer takes
  // the same path either way, so the flag is only checked.
  const auto blocked = options->find("customProtocolIpcBlocked");
  if (blocked != options->end() && !blocked->is_boolean() && !blocked->is_null()) {
    return tovrel::Error{"invalid type for `options.customProtocolIpcBlocked`: expected a boolean"};
  }
  const auto found = options->find("headers");
  if (found == options->end() || found->is_null()) return headers;
  if (!found->is_object()) return tovrel::Error{"invalid type for `options.headers`: expected an object"};
  for (const auto& [name, value] : found->items()) {
    if (!value.is_string()) return tovrel::Error{"the header `" + name + "` of a call must be a string"};
    headers.push_back({name, value.get<std::string>()});
  }
  return headers;
}

// The envelope's own fields, beside the six: the payload as text, and the
// posting frame's address.
Result<ScriptMessage> read_envelope(const json& message, ScriptMessage read) {
  // An array message has room for the six values only, so it cannot carry envelope fields.
  if (!message.is_object()) return read;
  if (const auto text = message.find("serializedPayload"); text != message.end()) {
    if (!text->is_string()) return tovrel::Error{"invalid type for field `serializedPayload`: expected a string"};
    read.payload_text = text->get<std::string>();
  }
  if (const auto url = message.find("frameUrl"); url != message.end()) {
    if (!url->is_string()) return tovrel::Error{"invalid type for field `frameUrl`: expected a string"};
    read.frame_url = url->get<std::string>();
  }
  return read;
}

}  // namespace

Result<nlohmann::json> parse_payload_text(std::string_view text) {
  if (text.empty()) return json::object();
  return parse_page_json(text);
}

Result<ScriptMessage> parse_script_message(std::string_view body) {
  // Checked before parsing, so an oversized body costs no parse.
  if (body.size() > page_call_size_limit) return tovrel::Error{std::string(page_call_too_large)};
  TOVREL_TRY(const json message, parse_page_json(body));
  TOVREL_TRY(const Fields fields, fields_of(message));

  // Only the object form can name serializedPayload; its presence alone excuses a missing payload
  // here, and read_envelope checks its type later.
  const bool payload_as_text = message.is_object() && message.contains("serializedPayload");
  for (const Field required : {Cmd, Callback, Error, InvokeKey}) {
    // A field that is present but null has a pointer here, so a null cmd passes this test and is
    // reported as a wrong type below.
    if (fields[required] == nullptr) return missing(required);
  }
  if (fields[Payload] == nullptr && !payload_as_text) return missing(Payload);
  BridgeCall call;
  if (!fields[Cmd]->is_string()) return wrong_type(Cmd, "a string");
  call.command = fields[Cmd]->get<std::string>();
  const auto callback = as_u32(*fields[Callback]);
  if (!callback) return wrong_type(Callback, "an unsigned 32-bit integer");
  call.callback = *callback;
  const auto error = as_u32(*fields[Error]);
  if (!error) return wrong_type(Error, "an unsigned 32-bit integer");
  call.error = *error;
  if (!fields[InvokeKey]->is_string()) return wrong_type(InvokeKey, "a string");
  call.invoke_key = fields[InvokeKey]->get<std::string>();
  TOVREL_TRY(call.headers, headers_of(fields[Options]));
  // A JSON null payload counts as present and is copied as null. When both forms are given, body
  // holds payload and payload_text is filled as well.
  if (fields[Payload] != nullptr) call.body = *fields[Payload];
  return read_envelope(message, ScriptMessage{std::move(call), std::nullopt, std::nullopt});
}

}  // namespace tovrel::bridge
