#pragma once

#include <cstdint>
#include <span>

// The pages of the fault and load cases, embedded at build time. Each loads the
// bridge probe script (pages/bridge_pages.hpp) and says in its comments what it
// reports.
namespace tovrel::embedded {
// Fires many calls at once; reports "burst".
std::span<const std::uint8_t> e2e_fault_burst_page();
// Reports "beacon" with a call's end every time it is shown.
std::span<const std::uint8_t> e2e_fault_bridge_beacon_page();
// Reports "stored", then keeps calls in flight and reports "busy".
std::span<const std::uint8_t> e2e_fault_quit_page();
// Makes many refused calls, stopping at checkpoints; reports "calls" and "done".
std::span<const std::uint8_t> e2e_fault_refusals_page();
// Reloads itself many times, stopping at checkpoints; reports "loads" and "done".
std::span<const std::uint8_t> e2e_fault_reloads_page();
}  // namespace tovrel::embedded
