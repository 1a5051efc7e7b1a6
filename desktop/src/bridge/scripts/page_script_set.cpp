#include "bridge/scripts/page_script_set.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "bridge/invoke/page_json.hpp"
#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/template.hpp"

namespace tovrel::bridge {
namespace {

using nlohmann::json;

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

std::string render_bundle(const PageScriptInputs& inputs) {
  const TemplateValues core_values{.json = {{"os_name", json_text(page_os_name)},
                                            {"protocol_scheme", json_text(inputs.use_https_scheme ? "https" : "http")}},
                                   .raw = {}};
  const TemplateValues pattern_values{.json = {{"pattern", json{{"pattern", "brownfield"}}.dump()}}, .raw = {}};
  const TemplateValues dispatch_values{.json = {{"listeners_object_name", json_text(listeners_object_global)},
                                                {"listeners_function_name", json_text(listeners_function_global)}},
                                       .raw = {}};

  const TemplateValues bundle_values{
      .json = {},
      .raw = {
          {"freeze_prototype", inputs.freeze_object_prototype
                                   ? std::string(embedded_text(embedded::page_script_freeze_prototype()))
                                   : std::string()},
          {"pattern_script", render(embedded::page_script_pattern(), pattern_values)},
          {"ipc_script", std::string(embedded_text(embedded::page_script_ipc_router()))},
          {"core_script", render(embedded::page_script_core(), core_values)},
          {"event_initialization_script", render(embedded::page_script_event_dispatch(), dispatch_values)},
      }};
  return render(embedded::page_script_bundle(), bundle_values);
}

}  // namespace

std::string render_invoke_script(std::string_view invoke_key) {
  // The key is Z85 and so always valid UTF-8; should anything else arrive,
  // replacing bad bytes makes every call fail the key check, which fails closed.
  const std::string key_json = json(std::string(invoke_key)).dump(-1, ' ', false, json::error_handler_t::replace);
  const TemplateValues values{
      .json = {{"os_name", json_text(page_os_name)},
               {"fetch_channel_data_command", json_text(channel_fetch_command)},
               {"call_size_limit", std::to_string(page_call_size_limit)},
               {"call_too_large", json_text(page_call_too_large)},
               {"invoke_key", key_json}},
      .raw = {{"process_ipc_message_fn", std::string(embedded_text(embedded::page_script_process_ipc_message()))}}};
  return render(embedded::page_script_invoke(), values);
}

Result<std::vector<platform::UserScript>> build_page_script_set(const PageScriptInputs& inputs) {
  const auto window_label = label_literal(inputs.window_label);
  const auto webview_label = label_literal(inputs.webview_label);
  if (!window_label || !webview_label) {
    return Error{"window and web view labels must be valid UTF-8"};
  }

  std::vector<platform::UserScript> scripts;
  const auto add = [&scripts](std::string source) {
    scripts.push_back(platform::UserScript{.source = std::move(source), .main_frame_only = true});
  };

  add(std::string(embedded_text(embedded::page_script_ipc_bridge())));
  add(std::string(embedded_text(embedded::page_script_host_flag())));
  add(inputs.invoke_script);
  add(render(embedded::page_script_metadata(),
             TemplateValues{.json = {}, .raw = {{"window_label", *window_label}, {"webview_label", *webview_label}}}));
  add(render_bundle(inputs));
  for (const auto& group_script : inputs.command_group_scripts) add("(function () { " + group_script + " })();");
  for (const auto& script : inputs.global_api_scripts) add(script);
  for (const auto& script : inputs.extra_scripts) add(script);
  if (inputs.zoom_hotkeys_enabled) {
    add(render(embedded::page_script_zoom_hotkeys(),
               TemplateValues{.json = {{"os_name", json_text(page_os_name)}}, .raw = {}}));
  }
  return scripts;
}

}  // namespace tovrel::bridge
