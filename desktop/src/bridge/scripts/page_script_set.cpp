#include "bridge/scripts/page_script_set.hpp"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/ascii.hpp"
#include "bridge/invoke/page_json.hpp"
#include "bridge/invoke/scheme_request_parser.hpp"
#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/template.hpp"

namespace tovrel::bridge {
namespace {

using nlohmann::json;
using JsonValues = std::map<std::string, std::string, std::less<>>;

std::string json_text(std::string_view text) { return json(std::string(text)).dump(); }

// Labels come from settings; one that is not valid UTF-8 has no JSON form.
std::optional<std::string> label_literal(const std::string& label) {
  try {
    return json(label).dump(-1, ' ', true);
  } catch (const json::type_error&) {
    return std::nullopt;
  }
}

std::string render(std::span<const std::uint8_t> source, const TemplateValues& values) {
  return render_template(embedded_text(source), values);
}

// The headers the bridge sets on a call itself, in lower case: a page's
// header of one of these names is left out, in both script worlds.
const std::string& bridge_header_names_json() {
  static const std::string text = [] {
    json names = json::array();
    for (const auto name : bridge_set_headers) names.push_back(to_ascii_lower(name));
    return names.dump();
  }();
  return text;
}

// The values of the page's-world scripts that reach the captured natives
// and the events on which they meet the bridge's world.
JsonValues page_side_values(JsonValues values = {}) {
  values.emplace("natives_global", json_text(natives_global));
  values.emplace("call_event", json_text(call_event));
  values.emplace("post_event", json_text(post_event));
  values.emplace("answer_event", json_text(answer_event));
  values.emplace("fallback_event", json_text(fallback_event));
  values.emplace("bridge_header_names", bridge_header_names_json());
  return values;
}

std::string protocol_scheme_json(const PageScriptInputs& inputs) {
  return json_text(inputs.use_https_scheme ? "https" : "http");
}

// Each of the host's scripts runs in strict mode, so no page function it
// calls can climb to the bridge's own through caller or arguments, and at
// most once per window global: a frame that reopens the top document makes
// the engine run the set again in the same global, after page code has
// replaced what it likes. The second run stops at the declaration of its
// marker, before any statement: a global lexical name cannot be declared
// twice, and no page can declare it first, since the first run comes before
// any page script.
std::string once_in_strict_mode(std::size_t position, std::string_view source) {
  return "'use strict';\nconst __SHELL_SCRIPT_" + std::to_string(position) + "_RAN__ = true;\n" + std::string(source);
}

std::string render_bundle(const PageScriptInputs& inputs) {
  const TemplateValues core_values{.json = page_side_values({{"os_name", json_text(page_os_name)},
                                                             {"protocol_scheme", protocol_scheme_json(inputs)}}),
                                   .raw = {}};
  const TemplateValues pattern_values{.json = {{"pattern", json{{"pattern", "brownfield"}}.dump()}}, .raw = {}};
  const TemplateValues dispatch_values{
      .json = page_side_values({{"listeners_object_name", json_text(listeners_object_global)},
                                {"listeners_function_name", json_text(listeners_function_global)}}),
      .raw = {}};
  const TemplateValues router_values{.json = page_side_values(), .raw = {}};

  const TemplateValues bundle_values{
      .json = {},
      .raw = {
          {"freeze_prototype", inputs.freeze_object_prototype
                                   ? std::string(embedded_text(embedded::page_script_freeze_prototype()))
                                   : std::string()},
          {"pattern_script", render(embedded::page_script_pattern(), pattern_values)},
          {"ipc_script", render(embedded::page_script_ipc_router(), router_values)},
          {"core_script", render(embedded::page_script_core(), core_values)},
          {"event_initialization_script", render(embedded::page_script_event_dispatch(), dispatch_values)},
      }};
  return render(embedded::page_script_bundle(), bundle_values);
}

std::string crossing() { return std::string(embedded_text(embedded::page_script_crossing())); }

std::string render_invoke(const TemplateValues& page_values) {
  const TemplateValues values{
      .json = page_values.json,
      .raw = {{"process_ipc_message_fn", render(embedded::page_script_process_ipc_message(), page_values)},
              {"crossing", crossing()}}};
  return render(embedded::page_script_invoke(), values);
}

}  // namespace

std::string render_invoke_script(std::string_view invoke_key) {
  // The key is Z85 and so always valid UTF-8; should anything else arrive,
  // replacing bad bytes makes every call fail the key check, which fails closed.
  const std::string key_json = json(std::string(invoke_key)).dump(-1, ' ', false, json::error_handler_t::replace);
  // The address scheme of other systems depends on the web view; it is
  // filled in for each one.
  const TemplateValues values{
      .json = page_side_values({{"os_name", json_text(page_os_name)},
                                {"fetch_channel_data_command", json_text(channel_fetch_command)},
                                {"call_size_limit", std::to_string(page_call_size_limit)},
                                {"call_too_large", json_text(page_call_too_large)},
                                {"calls_in_flight_limit", std::to_string(page_calls_in_flight_limit)},
                                {"invoke_key", key_json}}),
      .raw = {{"crossing", crossing()}}};
  return render(embedded::page_script_bridge_world(), values);
}

Result<std::vector<platform::UserScript>> build_page_script_set(const PageScriptInputs& inputs) {
  const auto window_label = label_literal(inputs.window_label);
  const auto webview_label = label_literal(inputs.webview_label);
  if (!window_label || !webview_label) {
    return Error{"window and web view labels must be valid UTF-8"};
  }

  std::vector<platform::UserScript> scripts;
  const auto add_to_world = [&scripts](std::string_view world, std::string source) {
    scripts.push_back(
        platform::UserScript{.source = std::move(source), .main_frame_only = true, .world = std::string(world)});
  };
  const auto add_host_script = [&](std::string_view world, std::string_view source) {
    add_to_world(world, once_in_strict_mode(scripts.size(), source));
  };
  const auto add = [&](std::string_view source) { add_host_script({}, source); };

  const TemplateValues per_webview{.json = {{"protocol_scheme", protocol_scheme_json(inputs)}}, .raw = {}};
  add_host_script(bridge_world_name, render_template(inputs.invoke_script, per_webview));
  const TemplateValues page_values{.json = page_side_values(), .raw = {}};
  add(render(embedded::page_script_page_natives(), page_values));
  add(render(embedded::page_script_ipc_bridge(), page_values));
  add(embedded_text(embedded::page_script_host_flag()));
  add(render_invoke(page_values));
  add(render(embedded::page_script_metadata(),
             TemplateValues{.json = {}, .raw = {{"window_label", *window_label}, {"webview_label", *webview_label}}}));
  add(render_bundle(inputs));
  for (const auto& group_script : inputs.command_group_scripts) add("(function () { " + group_script + " })();");
  // The application's own scripts are its to write; they run as given.
  for (const auto& script : inputs.global_api_scripts) add_to_world({}, script);
  for (const auto& script : inputs.extra_scripts) add_to_world({}, script);
  if (inputs.zoom_hotkeys_enabled) {
    add(render(embedded::page_script_zoom_hotkeys(),
               TemplateValues{.json = {{"os_name", json_text(page_os_name)}}, .raw = {}}));
  }
  return scripts;
}

}  // namespace tovrel::bridge
