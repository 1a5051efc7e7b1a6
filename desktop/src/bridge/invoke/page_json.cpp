#include "bridge/invoke/page_json.hpp"

namespace tovrel::bridge {
namespace {

// Whether the containers of `text` nest more than `limit` levels deep. One
// pass over the text, before the reader: asking the reader to report its
// depth calls back on every value it reads and costs more than the reading.
// Brackets inside strings do not count; text that is no JSON at all is left
// for the reader to refuse.
bool nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > limit) return true;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return false;
}

}  // namespace

Result<nlohmann::json> parse_page_json(std::string_view text) {
  // The arguments of most calls; no parser is needed for them.
  if (text == "{}") return nlohmann::json::object();
  if (nests_deeper_than(text, page_json_depth_limit)) {
    return Error{"JSON nested deeper than " + std::to_string(page_json_depth_limit) + " levels is refused"};
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // Not only syntax: a number beyond the range of a double is refused too.
    return Error{error.what()};
  }
}

}  // namespace tovrel::bridge
