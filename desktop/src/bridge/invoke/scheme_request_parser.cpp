/*
 * Turns a page-call request into a call in stages, where the first failing one ends the parse with
 * an error worded for the page. Small readers take the headers and tell a missing one from a
 * malformed one. The key check then decides whether the body is merely measured or really read,
 * and the media type found at the start decides whether its bytes stay raw or become JSON. The
 * command and the headers are filled in last.
 */
#include "bridge/invoke/scheme_request_parser.hpp"

#include <cstdint>
#include <optional>

#include "base/http_headers.hpp"
#include "bridge/invoke/channel_group.hpp"
#include "bridge/invoke/header_values.hpp"
#include "bridge/invoke/page_json.hpp"
#include "web/text_encoding.hpp"
#include "web/url.hpp"

namespace tovrel::bridge {
namespace {

constexpr std::string_view octet_stream = "application/octet-stream";
constexpr std::string_view json_type = "application/json";

// A page sends the same Origin with every call, so the last one found valid
// is remembered rather than parsed again each time.
bool is_valid_origin(std::string_view origin) {
  thread_local std::string last_valid;
  // An empty last_valid means that no origin has been accepted yet on this thread, so it must not
  // match an empty Origin. A different origin is parsed and, if valid, replaces the remembered
  // one.
  if (!last_valid.empty() && origin == last_valid) return true;
  if (!web::parse_url(origin)) return false;
  last_valid = origin;
  return true;
}

Result<std::string_view> read_string_header(const Headers& headers, std::string_view name) {
  const auto value = find_header(headers, name);
  if (!value) return Error{"missing " + std::string(name) + " header"};
  if (!is_visible_header_value(*value)) return Error{std::string(name) + " header value must be a string"};
  return *value;
}

// "7" and "+7" both give 7; "4294967296" is refused as not numeric, because it does not fit 32
// bits.
Result<std::uint32_t> read_id_header(const Headers& headers, std::string_view name) {
  TOVREL_TRY(const std::string_view text, read_string_header(headers, name));
  const auto id = parse_decimal_u32(text);
  if (!id) return Error{std::string(name) + " header value must be a numeric string"};
  return *id;
}

struct MediaType {
  std::string essence;
};

// A header that is missing or holds other bytes than visible ASCII counts as raw bytes.
Result<MediaType> read_media_type(const Headers& headers) {
  const auto value = find_header(headers, content_type_header);
  if (!value || !is_visible_header_value(*value)) return MediaType{std::string(octet_stream)};
  auto essence = media_type_essence(*value);
  // A readable but malformed type, such as "json" with no slash, is an error and does not fall
  // back to raw bytes.
  if (!essence) return Error{"unknown content type"};
  return MediaType{std::move(*essence)};
}

Result<CallBody> read_body(std::string_view media_type, platform::Bytes body) {
  if (media_type == octet_stream) return CallBody(std::move(body));
  if (media_type != json_type) return Error{"content type " + std::string(media_type) + " is not implemented"};
  // An empty JSON body stands for a call without arguments; the JSON parser would refuse empty
  // text.
  if (body.empty()) return CallBody(nlohmann::json::object());
  // The view reads the bytes in place, so body has to stay alive until parsing is done.
  const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
  TOVREL_TRY(auto value, parse_page_json(text));
  return CallBody(std::move(value));
}

}  // namespace

const std::vector<std::string>& scheme_call_headers() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all(bridge_set_headers.begin(), bridge_set_headers.end());
    // A header that the parser or a command group begins to read must be added here too, or it
    // never arrives with the call.
    all.insert(all.end(), {"Origin", std::string(channel_id_header)});
    return all;
  }();
  return names;
}

std::string command_from_uri(std::string_view uri) {
  const std::size_t authority = uri.find("://");
  const std::size_t path = uri.find('/', authority == std::string_view::npos ? 0 : authority + 3);
  if (path == std::string_view::npos) return {};
  // A plain loop: find_first_of searches its set once per character.
  std::size_t end = path + 1;
  while (end < uri.size() && uri[end] != '?' && uri[end] != '#') ++end;
  const std::string_view encoded = uri.substr(path + 1, end - path - 1);
  // Decoding comes after the cut, so an encoded "%3F" becomes a question mark in the command
  // instead of ending it. Decoded bytes can be malformed UTF-8, which is why the repair comes
  // last.
  return web::to_valid_utf8(web::percent_decode(encoded));
}

Result<SchemeCall> parse_scheme_request(platform::SchemeRequest request, const KeyCheck& key_matches,
                                        std::size_t body_allowance) {
  const Headers& headers = request.headers;
  TOVREL_TRY(const MediaType media_type, read_media_type(headers));

  BridgeCall call;
  TOVREL_TRY(call.invoke_key, read_string_header(headers, invoke_key_header));

  const auto origin = find_header(headers, "Origin");
  if (!origin) return Error{"missing Origin header"};
  if (!is_visible_header_value(*origin)) return Error{"Origin header value must be a string"};
  if (!is_valid_origin(*origin)) return Error{"Origin header is not a valid URL"};
  call.url = *origin;

  TOVREL_TRY(call.callback, read_id_header(headers, callback_header));
  TOVREL_TRY(call.error, read_id_header(headers, error_header));

  // A page without the key, in a frame that was never given it, can send
  // bodies of any size; none of them is read.
  if (!key_matches(call.invoke_key)) {
    // Measuring gives the size that the invoker counts when it holds the request open.
    const auto size = request.body.measure(page_call_size_limit);
    if (!size) return Error{std::string(page_call_too_large)};
    return SchemeCall(KeyMismatch{*size});
  }
  // The smaller limit applies, and the error names the one that did. With 10 MiB of allowance
  // left, a body of 20 MiB is refused because of the calls in flight; with 100 MiB left, the limit
  // is the usual 64 MiB.
  const bool crowded = body_allowance < page_call_size_limit;
  auto bytes = request.body.read(crowded ? body_allowance : page_call_size_limit);
  if (!bytes) return Error{std::string(crowded ? page_calls_in_flight_too_large : page_call_too_large)};
  // Recorded before the bytes are moved out below; the invoker reserves this much of its budget.
  call.body_size = bytes->size();
  TOVREL_TRY(call.body, read_body(media_type.essence, std::move(*bytes)));

  call.command = command_from_uri(request.uri);
  // headers refers to this same object, so the move has to wait until the last header has been
  // read.
  call.headers = std::move(request.headers);
  return SchemeCall(std::move(call));
}

}  // namespace tovrel::bridge
