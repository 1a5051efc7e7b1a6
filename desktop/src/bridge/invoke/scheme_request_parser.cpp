#include "bridge/invoke/scheme_request_parser.hpp"

#include <cstdint>
#include <optional>

#include "bridge/invoke/header_values.hpp"
#include "bridge/invoke/page_json.hpp"
#include "context/text_encoding.hpp"
#include "context/url.hpp"

namespace tovrel::bridge {
namespace {

constexpr std::string_view octet_stream = "application/octet-stream";
constexpr std::string_view json_type = "application/json";

// A page sends the same Origin with every call, so the last one found valid
// is remembered rather than parsed again each time.
bool is_valid_origin(std::string_view origin) {
  thread_local std::string last_valid;
  if (!last_valid.empty() && origin == last_valid) return true;
  if (!context::parse_url(origin)) return false;
  last_valid = origin;
  return true;
}

// The outcome of reading one header: its value, or the message naming why not.
using HeaderRead = std::variant<std::string_view, std::string>;

HeaderRead read_string_header(const platform::Headers& headers, std::string_view name) {
  const auto value = platform::find_header(headers, name);
  if (!value) return "missing " + std::string(name) + " header";
  if (!is_visible_ascii(*value)) return std::string(name) + " header value must be a string";
  return *value;
}

std::variant<std::uint32_t, std::string> read_id_header(const platform::Headers& headers,
                                                        std::string_view name) {
  const HeaderRead text = read_string_header(headers, name);
  if (const auto* message = std::get_if<std::string>(&text)) return *message;
  const auto id = parse_decimal_u32(std::get<std::string_view>(text));
  if (!id) return std::string(name) + " header value must be a numeric string";
  return *id;
}

struct MediaType {
  std::string essence;
};

// A header that is missing or holds other bytes than visible ASCII counts as raw bytes.
std::variant<MediaType, std::string> read_media_type(const platform::Headers& headers) {
  const auto value = platform::find_header(headers, "Content-Type");
  if (!value || !is_visible_ascii(*value)) return MediaType{std::string(octet_stream)};
  auto essence = media_type_essence(*value);
  if (!essence) return std::string("unknown content type");
  return MediaType{std::move(*essence)};
}

std::variant<CallBody, std::string> read_body(std::string_view media_type, platform::Bytes body) {
  if (media_type == octet_stream) return CallBody(std::move(body));
  if (media_type != json_type) return "content type " + std::string(media_type) + " is not implemented";
  if (body.empty()) return CallBody(nlohmann::json::object());
  const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
  auto value = parse_page_json(text);
  if (auto* message = std::get_if<std::string>(&value)) return std::move(*message);
  return CallBody(std::get<nlohmann::json>(std::move(value)));
}

}  // namespace

std::string command_from_uri(std::string_view uri) {
  const std::size_t authority = uri.find("://");
  const std::size_t path = uri.find('/', authority == std::string_view::npos ? 0 : authority + 3);
  if (path == std::string_view::npos) return {};
  // A plain loop: find_first_of searches its set once per character.
  std::size_t end = path + 1;
  while (end < uri.size() && uri[end] != '?' && uri[end] != '#') ++end;
  const std::string_view encoded = uri.substr(path + 1, end - path - 1);
  return context::to_valid_utf8(context::percent_decode(encoded));
}

std::variant<BridgeCall, std::string, KeyMismatch> parse_scheme_request(platform::SchemeRequest request,
                                                                        const KeyCheck& key_matches) {
  const platform::Headers& headers = request.headers;
  auto media_type = read_media_type(headers);
  if (auto* message = std::get_if<std::string>(&media_type)) return std::move(*message);

  BridgeCall call;
  const HeaderRead key = read_string_header(headers, "Shell-Invoke-Key");
  if (const auto* message = std::get_if<std::string>(&key)) return *message;
  call.invoke_key = std::get<std::string_view>(key);

  const auto origin = platform::find_header(headers, "Origin");
  if (!origin) return std::string("missing Origin header");
  if (!is_visible_ascii(*origin)) return std::string("Origin header value must be a string");
  if (!is_valid_origin(*origin)) return std::string("Origin header is not a valid URL");
  call.url = *origin;

  auto callback = read_id_header(headers, "Shell-Callback");
  if (auto* message = std::get_if<std::string>(&callback)) return std::move(*message);
  call.callback = std::get<std::uint32_t>(callback);

  auto error = read_id_header(headers, "Shell-Error");
  if (auto* message = std::get_if<std::string>(&error)) return std::move(*message);
  call.error = std::get<std::uint32_t>(error);

  // A page without the key, in a frame that was never given it, can send
  // bodies of any size; none of them is read.
  if (!key_matches(call.invoke_key)) {
    const auto size = request.body.measure(page_call_size_limit);
    if (!size) return std::string(page_call_too_large);
    return KeyMismatch{*size};
  }
  auto bytes = request.body.read(page_call_size_limit);
  if (!bytes) return std::string(page_call_too_large);
  auto body = read_body(std::get<MediaType>(media_type).essence, std::move(*bytes));
  if (auto* message = std::get_if<std::string>(&body)) return std::move(*message);
  call.body = std::get<CallBody>(std::move(body));

  call.command = command_from_uri(request.uri);
  call.headers = std::move(request.headers);
  return call;
}

}  // namespace tovrel::bridge
