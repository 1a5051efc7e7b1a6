/*
 * Declares accessors that give the embedded page scripts as byte spans, and a helper that views
 * such bytes as text for the template renderer.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The page script sources of bridge/scripts/js, compiled in by tovrel_embed.
namespace tovrel::embedded {
std::span<const std::uint8_t> page_script_bridge_world();
// Goes as a raw value into both the bridge world script and the invoke script.
std::span<const std::uint8_t> page_script_crossing();
std::span<const std::uint8_t> page_script_page_natives();
std::span<const std::uint8_t> page_script_ipc_bridge();
std::span<const std::uint8_t> page_script_host_flag();
std::span<const std::uint8_t> page_script_invoke();
// Rendered on its own first, then placed in the invoke script as a raw value.
std::span<const std::uint8_t> page_script_process_ipc_message();
std::span<const std::uint8_t> page_script_metadata();
std::span<const std::uint8_t> page_script_bundle();
std::span<const std::uint8_t> page_script_freeze_prototype();
std::span<const std::uint8_t> page_script_pattern();
std::span<const std::uint8_t> page_script_ipc_router();
std::span<const std::uint8_t> page_script_core();
std::span<const std::uint8_t> page_script_event_dispatch();
std::span<const std::uint8_t> page_script_path();
std::span<const std::uint8_t> page_script_event();
std::span<const std::uint8_t> page_script_unregister_listener();
std::span<const std::uint8_t> page_script_drag();
std::span<const std::uint8_t> page_script_print();
std::span<const std::uint8_t> page_script_zoom_hotkeys();
}  // namespace tovrel::embedded

namespace tovrel::bridge {

// Nothing is copied, so the bytes must outlive the view. The length comes from the span, so no
// terminating zero is needed.
inline std::string_view embedded_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace tovrel::bridge
