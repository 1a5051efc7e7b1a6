#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/seam/events.hpp"
#include "platform/seam/window_description.hpp"

namespace tovrel::bridge {

// The names and payloads of the events the host itself emits. Window sizes
// and positions are in physical pixels.
inline constexpr std::string_view resize_event = "shell://resize";
inline constexpr std::string_view move_event = "shell://move";
inline constexpr std::string_view close_requested_event = "shell://close-requested";
inline constexpr std::string_view destroyed_event = "shell://destroyed";
inline constexpr std::string_view focus_event = "shell://focus";
inline constexpr std::string_view blur_event = "shell://blur";
inline constexpr std::string_view scale_change_event = "shell://scale-change";
inline constexpr std::string_view theme_changed_event = "shell://theme-changed";
inline constexpr std::string_view window_created_event = "shell://window-created";
inline constexpr std::string_view webview_created_event = "shell://webview-created";
inline constexpr std::string_view drag_enter_event = "shell://drag-enter";
inline constexpr std::string_view drag_over_event = "shell://drag-over";
inline constexpr std::string_view drag_drop_event = "shell://drag-drop";
inline constexpr std::string_view drag_leave_event = "shell://drag-leave";

nlohmann::json resize_payload(PixelSize inner);
nlohmann::json move_payload(PixelPosition outer);
nlohmann::json scale_change_payload(double scale_factor, PixelSize inner);
nlohmann::json theme_changed_payload(Theme theme);
// window-created and webview-created.
nlohmann::json created_payload(std::string_view label);

std::string_view drag_event_name(platform::DragPhase phase);
// Enter and drop carry "paths" (left out when there are none) and
// "position"; over carries "position"; leave carries null. Positions are
// written as floating-point numbers.
nlohmann::json drag_payload(const platform::DragEvent& event);

}  // namespace tovrel::bridge
