#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "bridge/call.hpp"

namespace tovrel::bridge {

// One message posted to the "ipc" handler, read as far as the key check
// needs. The payload may still be text that is read only once the key has
// matched; until then, call.body is left empty.
struct ScriptMessage {
  BridgeCall call;
  std::optional<std::string> payload_text;
  // The address of the frame that posted it, when the message names one.
  std::optional<std::string> frame_url;
};

// Reads the JSON string a page posts to the "ipc" message handler. The
// message is an object with the fields cmd, callback, error, payload,
// options and __SHELL_INVOKE_KEY__ (other fields are ignored), or an array of
// those six values in that order. options may be absent or null; its
// headers become the call's headers. The bridge's own envelope carries the
// payload as JSON text in serializedPayload instead, read apart from the
// envelope so that a payload the host refuses still leaves the callback ids
// readable, and names its frame in frameUrl. The call's url and web view
// labels are left for the caller.
Result<ScriptMessage> parse_script_message(std::string_view body);

// Reads a payload that came as text: empty text is an empty object, as an
// empty body is on the custom scheme.
Result<nlohmann::json> parse_payload_text(std::string_view text);

}  // namespace tovrel::bridge
