#pragma once

#include <gio/gio.h>

#include <chrono>
#include <string>

#include "harness/expected.hpp"
#include "harness/glib_ptr.hpp"

namespace tovrel::e2e {

// A connection to the message bus at `address`, which a test started itself and
// which may take a moment to listen: tried until `timeout` passes.
Expected<GObjectPtr<GDBusConnection>> connect_to_bus(const std::string& address, std::chrono::milliseconds timeout);

}  // namespace tovrel::e2e
