#pragma once

#include <string>
#include <string_view>

#include "bridge/scripts/page_names.hpp"

namespace tovrel::bridge {

// The page scripts of the built-in command groups that have one, as the
// groups hand them out; the page script set wraps each in its own function.

// plugins.path: the path separator and the list delimiter.
std::string path_group_script();
// __SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener.
std::string event_group_script();
// Window dragging and maximizing from elements marked data-shell-drag-region.
std::string window_group_script(std::string_view os_name = page_os_name);
// window.print routed to the web view's print command.
std::string webview_group_script();

}  // namespace tovrel::bridge
