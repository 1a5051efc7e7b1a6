/*
 * Turns window, theme and drag data into the JSON payloads and event names that pages receive.
 * Each function depends on its arguments alone.
 */
#include "bridge/events/host_events.hpp"

#include <string>

namespace tovrel::bridge {

nlohmann::json resize_payload(PixelSize inner) { return {{"width", inner.width}, {"height", inner.height}}; }

nlohmann::json move_payload(PixelPosition outer) { return {{"x", outer.x}, {"y", outer.y}}; }

nlohmann::json scale_change_payload(double scale_factor, PixelSize inner) {
  return {{"scaleFactor", scale_factor}, {"size", resize_payload(inner)}};
}

nlohmann::json theme_changed_payload(Theme theme) { return theme == Theme::Dark ? "dark" : "light"; }

nlohmann::json created_payload(std::string_view label) { return {{"label", std::string(label)}}; }

std::string_view drag_event_name(platform::DragPhase phase) {
  switch (phase) {
    case platform::DragPhase::Enter: return drag_enter_event;
    case platform::DragPhase::Over: return drag_over_event;
    case platform::DragPhase::Drop: return drag_drop_event;
    case platform::DragPhase::Leave: return drag_leave_event;
  }
  // Reached only by a value outside the four phases.
  return drag_leave_event;
}

nlohmann::json drag_payload(const platform::DragEvent& event) {
  // This nullptr becomes JSON null, not an empty object.
  if (event.phase == platform::DragPhase::Leave) return nullptr;
  nlohmann::json payload = nlohmann::json::object();
  // Over leaves paths out even if the event holds some.
  const bool carries_paths = event.phase == platform::DragPhase::Enter || event.phase == platform::DragPhase::Drop;
  if (carries_paths && !event.paths.empty()) payload["paths"] = event.paths;
  // The casts make nlohmann store floating-point numbers, so a coordinate of 3 is dumped as 3.0,
  // not 3.
  payload["position"] = {{"x", static_cast<double>(event.x)}, {"y", static_cast<double>(event.y)}};
  return payload;
}

}  // namespace tovrel::bridge
