#pragma once

#include "ui/lifecycle/lifecycle.hpp"

namespace tovrel::test_variants {

// Writes one line per lifecycle event to standard error ("lifecycle: exit",
// "lifecycle: exit-requested 3"), so end-to-end tests can check their order.
void trace_lifecycle_event(const ui::LifecycleEvent& event, ui::LoopControl& control);

// The line written once the shell's clean-up has run.
void trace_cleanup();

}  // namespace tovrel::test_variants
