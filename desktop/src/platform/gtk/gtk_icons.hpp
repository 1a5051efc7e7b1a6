#pragma once

#include <gtk/gtk.h>

#include <span>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/seam/window_description.hpp"

namespace tovrel::platform::gtk {

// The icons as images, in the given order; one whose bytes are no PNG is
// left out.
std::vector<GObjectPtr<GdkPixbuf>> decode_icons(std::span<const PngIcon> icons);

// The image an About dialog shows as its logo: the largest size up to the
// 128 pixels that GTK's own About dialogs show, or the smallest when all are
// larger. Nothing when there is no icon or it is no PNG.
GObjectPtr<GdkPixbuf> about_logo(std::span<const PngIcon> icons);

}  // namespace tovrel::platform::gtk
