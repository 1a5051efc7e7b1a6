/*
 * Names the choices for light or dark theme and for title bar style.
 */
#pragma once

namespace tovrel {

enum class Theme { Light, Dark };
enum class TitleBarStyle { Visible, Transparent, Overlay };

}  // namespace tovrel
