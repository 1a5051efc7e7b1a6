#pragma once

#include "context/app_context.hpp"
#include "ui/menu/menu_model.hpp"

namespace tovrel::ui {

// What the About panel may show: the package's name and version, and the
// packaging's copyright and publisher when they are set.
AboutInfo about_info(const context::AppContext& context);

}  // namespace tovrel::ui
