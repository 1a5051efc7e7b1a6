/*
 * Builds the page scripts of four command groups from embedded sources, filling placeholders
 * through render_template where a script has values to take.
 */
#include "bridge/scripts/group_scripts.hpp"

#include <nlohmann/json.hpp>

#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/template.hpp"

namespace tovrel::bridge {
namespace {

// Dumping adds the quotes and escapes of a JSON string, so / becomes "/" with its quotes; text
// that is not valid UTF-8 makes dump throw.
std::string json_text(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }

}  // namespace

std::string path_group_script() {
  const TemplateValues values{.json = {{"sep", json_text("/")}, {"delimiter", json_text(":")}}, .raw = {}};
  return render_template(embedded_text(embedded::page_script_path()), values);
}

std::string event_group_script() {
  const TemplateValues unregister_values{.json = {{"listeners_object_name", json_text(listeners_object_global)},
                                                  {"natives_global", json_text(natives_global)}},
                                         .raw = {}};
  // The inner script is rendered first because render_template does not search inserted text, so
  // its own placeholders would otherwise reach the page unfilled.
  const std::string unregister_listener =
      render_template(embedded_text(embedded::page_script_unregister_listener()), unregister_values);
  const TemplateValues values{.json = {}, .raw = {{"unregister_listener_function", unregister_listener}}};
  return render_template(embedded_text(embedded::page_script_event()), values);
}

std::string window_group_script(std::string_view os_name) {
  const TemplateValues values{.json = {{"os_name", json_text(os_name)}}, .raw = {}};
  return render_template(embedded_text(embedded::page_script_drag()), values);
}

std::string webview_group_script() { return std::string(embedded_text(embedded::page_script_print())); }

}  // namespace tovrel::bridge
