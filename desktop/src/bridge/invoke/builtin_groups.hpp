#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/command_group.hpp"
#include "bridge/invoke/channel_data_queue.hpp"
#include "bridge/invoke/command_router.hpp"
#include "context/package_identity.hpp"

namespace tovrel::bridge {

// The title of the window with that label, or nothing when there is none.
using WindowTitleSource = std::function<std::optional<std::string>(std::string_view window_label)>;

// The version the app group reports as the shell's own.
inline constexpr std::string_view shell_version = "1.0.0";

struct BuiltinGroupInputs {
  context::PackageIdentity identity;
  WindowTitleSource window_title;
  std::unique_ptr<CommandGroup> event_group;
  ChannelDataQueue& channel_queue;  // must outlive the router
};

// Registers the built-in command groups in their fixed order: path, event,
// window, webview, app, resources, image, menu, then the channel group.
// This host implements only app name, version and shell_version and window
// title; the other catalogued commands answer that they are not supported.
void register_builtin_groups(CommandRouter& router, BuiltinGroupInputs inputs);

}  // namespace tovrel::bridge
