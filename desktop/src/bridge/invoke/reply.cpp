/*
 * Builds replies whose payload is JSON text, for a success from a value and for a failure from a
 * message.
 */
#include "bridge/invoke/reply.hpp"

#include "bridge/invoke/answer_script.hpp"

namespace tovrel::bridge {

CallReply json_reply(const nlohmann::json& value) {
  // The -1 asks for compact output without line breaks, and false leaves non-ASCII characters
  // unescaped.
  return {CallReply::Kind::JsonSuccess, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}};
}

CallReply failure_reply(std::string_view message) { return {CallReply::Kind::Failure, json_string(message), {}}; }

}  // namespace tovrel::bridge
