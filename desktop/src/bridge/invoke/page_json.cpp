#include "bridge/invoke/page_json.hpp"

namespace tovrel::bridge {

Result<nlohmann::json> parse_page_json(std::string_view text) {
  // The arguments of most calls; no parser is needed for them.
  if (text == "{}") return nlohmann::json::object();
  bool too_deep = false;
  const auto watch_depth = [&too_deep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (static_cast<std::size_t>(depth) > page_json_depth_limit) too_deep = true;
    return !too_deep;
  };
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text, watch_depth);
  } catch (const nlohmann::json::exception& error) {
    // Not only syntax: a number beyond the range of a double is refused too.
    return Error{error.what()};
  }
  if (too_deep) return Error{"JSON nested deeper than " + std::to_string(page_json_depth_limit) + " levels is refused"};
  return value;
}

}  // namespace tovrel::bridge
