#pragma once

#include <functional>
#include <string>

#include "context/app_context.hpp"
#include "ui/lifecycle/lifecycle.hpp"
#include "ui/menu/menu_conventions.hpp"

namespace tovrel::ui {

// What the entry prepares before the context exists: the process's invoke
// key, the invoke script rendered with it, and how the desktop of the linked
// backend shows the menu.
struct ShellBuilder {
  std::string invoke_key;
  std::string invoke_script;
  MenuConventions menu_conventions;
};

// Builds the application from the context on the main thread, runs its
// event loop and ends the process with the loop's exit code. Returns only
// when set-up could not make the configured windows, with the reason.
[[nodiscard]] Error run_shell(std::unique_ptr<platform::Platform> platform, ShellBuilder builder,
                              context::AppContext context, LifecycleHandler host_handler,
                              std::function<void()> after_cleanup);

}  // namespace tovrel::ui
