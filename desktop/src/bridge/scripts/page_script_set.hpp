#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/seam/webview_description.hpp"

namespace tovrel::bridge {

// The bridge's own script, for its isolated world, with the process's key in
// it. Rendered once per process and shared by every web view. invoke_key is
// the Z85 text of generate_invoke_key.
std::string render_invoke_script(std::string_view invoke_key);

// Everything that decides the page scripts of one web view.
struct PageScriptInputs {
  std::string window_label;
  std::string webview_label;
  bool use_https_scheme = false;
  bool freeze_object_prototype = false;
  std::string invoke_script;
  // The page scripts of the command groups, in registration order.
  std::vector<std::string> command_group_scripts;
  std::vector<std::string> global_api_scripts;
  std::vector<std::string> extra_scripts;
  bool zoom_hotkeys_enabled = false;
};

// The ordered scripts to attach to the web view at document start, all for
// the main frame only; later scripts use the globals of earlier ones. The
// first runs in the bridge's isolated world, the rest in the page's. Fails,
// with no partial set, when a label cannot be written as JSON.
Result<std::vector<platform::UserScript>> build_page_script_set(const PageScriptInputs& inputs);

}  // namespace tovrel::bridge
