#pragma once

#include <optional>

#include "platform/seam/menu_description.hpp"
#include "ui/menu/menu_model.hpp"

namespace tovrel::ui {

// Command becomes Ctrl+Shift, as in Linux terminals, because every plain Ctrl
// key belongs to the page. Control, which would otherwise give a plain Ctrl
// key, is folded into the same Ctrl+Shift. Option becomes Alt.
platform::Accelerator linux_accelerator(const KeyEquivalent& key);

// The binding an item gets on Linux: the mapping above, except for kinds
// where it collides or where Linux has a convention of its own.
std::optional<platform::Accelerator> linux_binding(const PredefinedItem& item);

}  // namespace tovrel::ui
