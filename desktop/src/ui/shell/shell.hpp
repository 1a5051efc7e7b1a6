#pragma once

#include <functional>
#include <stdexcept>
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

// Creating the configured windows failed; what() is the whole fatal message.
class SetupFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds the application from the context on the main thread, runs its
// event loop and ends the process with the loop's exit code. Returns only by
// throwing, when building failed before the loop started.
[[noreturn]] void run_shell(std::unique_ptr<platform::Platform> platform, ShellBuilder builder,
                            context::AppContext context, LifecycleHandler host_handler,
                            std::function<void()> after_cleanup);

}  // namespace tovrel::ui
