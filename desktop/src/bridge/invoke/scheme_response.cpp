/*
 * Builds the responses of the page-call scheme from a reply, a preflight or a status with plain
 * text. Each builder fills a fresh response with its own headers and body, then passes it through
 * one helper that appends the cross-origin headers last, so a new builder must end the same way or
 * pages of other origins cannot read its answer.
 */
#include "bridge/invoke/scheme_response.hpp"

namespace tovrel::bridge {
namespace {

platform::SchemeResponse with_cross_origin_headers(platform::SchemeResponse response) {
  for (auto& header : cross_origin_headers()) response.headers.push_back(std::move(header));
  return response;
}

platform::Bytes bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

Headers cross_origin_headers() {
  return {{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "Shell-Response"}};
}

platform::SchemeResponse answer_response(const CallReply& reply) {
  platform::SchemeResponse response;
  const bool raw = reply.kind == CallReply::Kind::RawSuccess;
  const bool success = reply.kind != CallReply::Kind::Failure;
  response.headers.push_back({"Content-Type", raw ? "application/octet-stream" : "application/json"});
  response.headers.push_back({"Shell-Response", success ? "ok" : "error"});
  // A raw reply keeps its bytes in raw; the other kinds, failures included, carry finished JSON
  // text that is copied as it stands.
  response.body = raw ? reply.raw : bytes_of(reply.json);
  return with_cross_origin_headers(std::move(response));
}

platform::SchemeResponse options_response() {
  platform::SchemeResponse response;
  response.headers.push_back({"Access-Control-Allow-Headers", "*"});
  return with_cross_origin_headers(std::move(response));
}

platform::SchemeResponse text_response(int status, std::string_view message) {
  platform::SchemeResponse response;
  response.status = status;
  response.headers.push_back({"Content-Type", "text/plain"});
  response.body = bytes_of(message);
  return with_cross_origin_headers(std::move(response));
}

}  // namespace tovrel::bridge
