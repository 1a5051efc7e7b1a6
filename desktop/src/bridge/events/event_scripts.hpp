#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bridge/events/emit_target.hpp"

namespace tovrel::bridge {

// Records a listener in the page's own listener table. event must be a valid
// event name, so it can stand between single quotes as it is.
std::string listen_script(std::string_view event, std::uint32_t id, const EmitTarget& target, std::uint32_t handler);

// Hands one event to the page's dispatch function for the listeners with
// these ids. event must be a valid event name; payload_json is JSON text.
std::string delivery_script(std::string_view event, std::string_view payload_json,
                            std::span<const std::uint32_t> listener_ids);

}  // namespace tovrel::bridge
