#pragma once

#include "ui/menu/menu_conventions.hpp"

namespace tovrel::ui {

// The menu as a Linux desktop shows it. Command becomes Ctrl+Shift, as in
// Linux terminals, because every plain Ctrl key belongs to the page; Control,
// which would otherwise give a plain Ctrl key, is folded into the same
// Ctrl+Shift, and Option becomes Alt. Items with nothing to do on Linux are
// left out, and View gains Reload, so that a misbehaving app can be reloaded
// without quitting. Full Screen is a check item, every title has a mnemonic,
// and the menu bar sits in each window.
const MenuConventions& linux_menu_conventions();

}  // namespace tovrel::ui
