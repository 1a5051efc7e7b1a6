#pragma once

#include <glib.h>

#include "platform/seam/events.hpp"

namespace tovrel::platform::gtk {

// Sorts an error of a failed main-frame load into the kinds the host tells
// users apart. Errors of domains the host does not know are Other.
LoadFailureKind load_failure_kind(const GError& error);

}  // namespace tovrel::platform::gtk
