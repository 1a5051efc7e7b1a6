#pragma once

#include <functional>

#include "platform/seam/window_description.hpp"

namespace tovrel::platform::gtk {

// GTK 3 has no colour-scheme preference of its own; the closest honest reading
// is the dark-theme preference and the theme's name.
Theme current_system_theme();

// Makes the toolkit draw in the given theme.
void apply_theme(Theme theme);

// Calls *changed with the new theme whenever the system preference changes,
// until unwatch_system_theme(changed); changed must outlive the watch.
void watch_system_theme(std::function<void(Theme)>* changed);
void unwatch_system_theme(std::function<void(Theme)>* changed);

}  // namespace tovrel::platform::gtk
