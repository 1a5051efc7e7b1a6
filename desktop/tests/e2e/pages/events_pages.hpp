#pragma once

#include <cstdint>
#include <span>

// The pages of the event-delivery tests, embedded at build time. Each loads the
// bridge probe script (pages/bridge_pages.hpp) and listens through the event
// commands, which only the granting test build of the host lets loopback pages call.
namespace tovrel::embedded {
// Listens for shell://resize on the main window; reports "listening", then "resize"
// for every event.
std::span<const std::uint8_t> e2e_events_resize_page();
// Listeners of several targets and emits to several; reports "deliveries".
std::span<const std::uint8_t> e2e_events_targets_page();
// Two listeners of one event; reports "batch" with the tasks their calls came in.
std::span<const std::uint8_t> e2e_events_batch_page();
// Listens, unlistens, listens again and emits; reports "unlisten".
std::span<const std::uint8_t> e2e_events_unlisten_page();
// Listens for shell://close-requested with the target at /listener_target.json;
// reports "listening", then "close-requested" and "after-close".
std::span<const std::uint8_t> e2e_events_close_page();
}  // namespace tovrel::embedded
