#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.hpp"
#include "bridge/call.hpp"
#include "bridge/invoke/page_json.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::bridge {

// The command a page-call request names: its URI's path after the leading
// "/", percent-decoded, with malformed UTF-8 replaced by U+FFFD.
std::string command_from_uri(std::string_view uri);

// The headers the bridge's script sets on every call itself. A page's own
// header of one of these names never reaches the host in their place.
inline constexpr std::string_view content_type_header = "Content-Type";
inline constexpr std::string_view invoke_key_header = "Shell-Invoke-Key";
inline constexpr std::string_view callback_header = "Shell-Callback";
inline constexpr std::string_view error_header = "Shell-Error";
inline constexpr std::array bridge_set_headers{content_type_header, invoke_key_header, callback_header, error_header};

// The request headers a page call is read from: those the parser checks, and
// the channel id a channel call names. The backend copies no others out of
// the engine, so a call's headers hold these alone.
const std::vector<std::string>& scheme_call_headers();

// A request whose invoke key did not match the host's. Its body was only
// measured, never kept.
struct KeyMismatch {
  std::size_t body_size = 0;
};

// A call read from a request, or the mark of one whose key did not match.
using SchemeCall = std::variant<BridgeCall, KeyMismatch>;

// Says whether a call's invoke key is the host's.
using KeyCheck = std::function<bool(std::string_view key)>;

// Reads one POST of the page-call scheme into a call, checking the content
// type, the key header, the Origin, the callback and error ids, then whether
// the key matches, and only then the body, in that order; the first check
// that fails gives the error for the page. A body longer than
// page_call_size_limit is refused, with the key or without, once that much
// of it has been seen; a keyed one longer than body_allowance, what the
// calls in flight leave, is refused as too much beside them. The call's url is
// the Origin header's value; its web view labels are left for the caller,
// which knows the web view. The request's headers move into the call.
Result<SchemeCall> parse_scheme_request(platform::SchemeRequest request, const KeyCheck& key_matches,
                                        std::size_t body_allowance = page_calls_in_flight_limit);

}  // namespace tovrel::bridge
