/*
 * Describes the embedded RGBA bytes as a 32 by 32 image, uncopied.
 */
#include "context/default_window_icon.hpp"

#include "context/embedded_data.hpp"

namespace tovrel::context {

RgbaImage default_window_icon() { return {embedded::default_window_icon_rgba(), 32, 32}; }

}  // namespace tovrel::context
