#include "ui/shell/shell.hpp"

#include <unistd.h>

#include <cstdio>

#include "ui/shell/application.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tovrel::ui {

Error run_shell(std::unique_ptr<platform::Platform> platform, ShellBuilder builder, context::AppContext context,
                LifecycleHandler host_handler, std::function<void()> after_cleanup) {
  auto application = std::make_unique<Application>(std::move(platform), std::move(builder), std::move(context),
                                                   std::move(host_handler), std::move(after_cleanup));
  const auto ran = application->run();
  if (!ran) return ran.error();
  const int code = ran.value();
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  // _exit skips the leak check that a sanitized build makes at exit. Made
  // here, it still fails the run for what the host leaked.
  __lsan_do_leak_check();
#endif
  // The windows and web views are gone with the clean-up; ending here skips
  // the toolkit's own teardown of objects nobody will use again.
  _exit(code);
}

}  // namespace tovrel::ui
