/*
 * Starts the host: it prepares the shell builder and the assets, has the variant create the
 * application context on a worker thread, then hands everything to the shell. Each stage moves its
 * inputs into the next. Failures end in a fatal report and the fatal exit status.
 */
#include <cstdio>
#include <exception>
#include <string>

#include "bridge/scripts/invoke_key.hpp"
#include "bridge/scripts/page_script_set.hpp"
#include "context/assets.hpp"
#include "main/context_thread.hpp"
#include "main/fatal.hpp"
#include "main/host_variant.hpp"
#include "platform/seam/platform.hpp"
#include "ui/menu/linux_conventions.hpp"
#include "ui/shell/shell.hpp"

namespace {

using namespace tovrel;

// What a fatal report says before the reason, when a step the host expects to
// succeed did not.
constexpr std::string_view unexpected_error = "called a fallible step on an unexpected error value: ";
constexpr std::string_view setup_failed = "Failed to setup app: ";

ui::ShellBuilder make_builder() {
  try {
    // The script is rendered from the key before the key is moved away, so both carry the same
    // one.
    auto key = bridge::generate_invoke_key();
    auto script = bridge::render_invoke_script(key);
    // The backend linked in is the Linux one, so the menu follows Linux's ways.
    return ui::ShellBuilder{std::move(key), std::move(script), ui::linux_menu_conventions()};
  } catch (const std::exception& error) {
    entry::fatal(std::string(unexpected_error) + error.what());
  }
}

}  // namespace

int main() {
  platform::start_loading_fonts();
  const auto& variant = entry::host_variant();
  auto builder = make_builder();
  auto assets = std::make_unique<context::AssetTable>(context::make_asset_table());
  // Capturing by reference works because the call waits for the worker; assets is empty
  // afterwards.
  auto app_context =
      entry::create_context_on_worker([&assets, &variant] { return variant.create_context(std::move(assets)); });
  if (!app_context) {
    // This runs on the main thread, so the worker's name is passed in explicitly.
    entry::write_fatal_report(entry::context_thread_name, std::string(unexpected_error) + app_context.error().message);
    std::fputs("the generated application context failed fatally during its creation\n", stderr);
    return entry::fatal_exit_status;
  }
  // Must come before run_shell, which moves the context away.
  platform::name_program(app_context->config.identifier, app_context->config.display_name);
  try {
    const Error failure = ui::run_shell(platform::make_platform(), std::move(builder), std::move(*app_context),
                                        variant.lifecycle_handler, variant.after_cleanup);
    // Any return from run_shell is treated as a failed set-up.
    entry::fatal(std::string(setup_failed) + failure.message);
  } catch (const std::exception& error) {
    entry::fatal(std::string("error while running the application: ") + error.what());
  }
}
