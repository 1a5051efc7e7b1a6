#pragma once

#include <string>

#include "platform/seam/events.hpp"

namespace tovrel::ui {

// The script that replays a side-button press in the page; it evaluates to
// true when the page did not cancel the event. page_zoom divides the view
// position into page coordinates.
std::string side_button_script(const platform::SideButtonEvent& event, double page_zoom);

}  // namespace tovrel::ui
