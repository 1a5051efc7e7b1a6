#include "ui/shell/shell.hpp"

#include <unistd.h>

#include <cstdio>

#include "ui/shell/application.hpp"

namespace tovrel::ui {

void run_shell(std::unique_ptr<platform::Platform> platform, ShellBuilder builder, context::AppContext context,
               LifecycleHandler host_handler, std::function<void()> after_cleanup) {
  auto application = std::make_unique<Application>(std::move(platform), std::move(builder), std::move(context),
                                                   std::move(host_handler), std::move(after_cleanup));
  const int code = application->run();
  std::fflush(nullptr);
  // The windows and web views are gone with the clean-up; ending here skips
  // the toolkit's own teardown of objects nobody will use again.
  _exit(code);
}

}  // namespace tovrel::ui
