#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/result.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::bridge {

using Bytes = std::vector<std::uint8_t>;
using CallBody = std::variant<nlohmann::json, Bytes>;

// Who made a call, as the page's URL tells it.
struct CallOrigin {
  enum class Kind { Local, Remote };
  Kind kind = Kind::Remote;
  std::string url;  // the URL the classification was made from
};

// One page call after parsing, the same for both transports.
struct BridgeCall {
  std::string command;
  std::uint32_t callback = 0;
  std::uint32_t error = 0;
  std::string url;
  CallBody body;
  // How many bytes the page sent as the body, before any reading.
  std::size_t body_size = 0;
  Headers headers;
  std::string invoke_key;
  std::string window_label;
  std::string webview_label;
};

// The outcome of one call.
struct CallReply {
  enum class Kind { JsonSuccess, RawSuccess, Failure };
  Kind kind = Kind::JsonSuccess;
  std::string json;  // JsonSuccess: the JSON text; Failure: the JSON text of the failure value
  Bytes raw;         // RawSuccess

  // Text that is not valid UTF-8 is written with U+FFFD rather than throwing.
  static CallReply success(const nlohmann::json& value) { return {Kind::JsonSuccess, lenient_dump(value), {}}; }
  static CallReply success_raw(Bytes bytes) { return {Kind::RawSuccess, {}, std::move(bytes)}; }
  static CallReply failure(const std::string& message) { return {Kind::Failure, lenient_dump(message), {}}; }

 private:
  static std::string lenient_dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
};

// Answers a call once, from any thread; later calls do nothing.
class Resolver {
 public:
  explicit Resolver(std::function<void(CallReply)> answer);
  void resolve(CallReply reply) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Learns whether a script could be evaluated, and why not when it could not.
// An empty one asks for no word back, which spares the engine sending the
// script's result from the page to this process.
using EvaluationDone = std::function<void(Result<void> evaluated)>;

// Evaluates a script in one web view; callable from any thread.
using ScriptEvaluator = std::function<void(std::string script, EvaluationDone done)>;

}  // namespace tovrel::bridge
