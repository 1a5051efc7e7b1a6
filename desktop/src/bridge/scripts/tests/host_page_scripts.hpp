#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/page_script_set.hpp"

namespace tovrel::bridge::testing {

// The inputs the host gives its main web view, with a fixed key.
inline PageScriptInputs host_script_inputs(std::string_view os_name = page_os_name) {
  return PageScriptInputs{
      .window_label = "main",
      .webview_label = "main",
      .use_https_scheme = false,
      .freeze_object_prototype = false,
      .invoke_script = render_invoke_script("HelloWorldHelloWorld"),
      .command_group_scripts = {path_group_script(), event_group_script(), window_group_script(os_name),
                                webview_group_script()},
      .global_api_scripts = {},
      .extra_scripts = {},
      .zoom_hotkeys_enabled = false,
  };
}

// The rendered scripts of the set, in order, each with the world it runs
// in, as a JSON array for a test page.
inline nlohmann::json rendered_sources(const PageScriptInputs& inputs) {
  nlohmann::json sources = nlohmann::json::array();
  auto result = build_page_script_set(inputs);
  if (result) {
    for (const auto& script : result.value()) sources.push_back({{"world", script.world}, {"source", script.source}});
  }
  return sources;
}

inline std::string read_text_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace tovrel::bridge::testing
