#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

namespace tovrel::platform::gtk {

// The engine's hardware-acceleration policy for this machine. Without a GPU the
// engine's only GL is Mesa's software rasteriser, and compositing through it costs
// more than it saves: there the engine paints without it (NEVER), which on such
// machines draws a typed key's echo about three times sooner, with a fraction of
// the web process's CPU and tens of MiB less memory (README, Performance). With a
// GPU the engine keeps its own default.
WebKitHardwareAccelerationPolicy acceleration_policy_for_this_machine();

// Whether `dri_directory` holds a DRM render node (renderD*), the device through
// which the engine's processes reach a GPU. No render node, no hardware GL.
bool has_render_node(const std::filesystem::path& dri_directory);

}  // namespace tovrel::platform::gtk
