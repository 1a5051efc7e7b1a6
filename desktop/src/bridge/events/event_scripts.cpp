/*
 * Builds page JavaScript as text: one script is filled in from an embedded template, the other is
 * concatenated piece by piece. Event names go in unescaped.
 */
#include "bridge/events/event_scripts.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/template.hpp"

namespace tovrel::embedded {
std::span<const std::uint8_t> event_listen_script();
}  // namespace tovrel::embedded

namespace tovrel::bridge {

// The target is dumped as ASCII-only JSON, and invalid UTF-8 in it becomes U+FFFD instead of
// making dump throw.
std::string listen_script(std::string_view event, std::uint32_t id, const EmitTarget& target, std::uint32_t handler) {
  const TemplateValues values{
      .json = {},
      .raw = {{"listeners_object_name", std::string(listeners_object_global)},
              {"event", std::string(event)},
              {"id", std::to_string(id)},
              {"target", to_json(target).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace)},
              {"handler", std::to_string(handler)}},
  };
  return render_template(embedded_text(embedded::event_listen_script()), values);
}

std::string delivery_script(std::string_view event, std::string_view payload_json,
                            std::span<const std::uint32_t> listener_ids) {
  // Dumping a vector gives an array literal: ids 3 and 5 become [3,5].
  const std::string ids = nlohmann::json(std::vector<std::uint32_t>(listener_ids.begin(), listener_ids.end())).dump();
  // The fn && guard turns delivery into a no-op in a page without the dispatch function.
  std::string script = "(function () { const fn = window['";
  script += listeners_function_global;
  script += "']; fn && fn({event: '";
  script += event;
  script += "', payload: ";
  script += payload_json;
  script += "}, ";
  script += ids;
  script += ") })()";
  return script;
}

}  // namespace tovrel::bridge
