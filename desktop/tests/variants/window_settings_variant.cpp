#include <cstdlib>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "context/access/access_list.hpp"
#include "lifecycle_trace.hpp"
#include "main/host_variant.hpp"
#include "test_remote_address.hpp"

namespace tovrel::entry {
namespace {

using nlohmann::json;

// The configuration's window list from TOVREL_TEST_WINDOWS: a JSON array with
// one object per window, each a patch of the host's own main window in its
// camelCase JSON form, so a test names only the keys it tries.
std::vector<context::WindowSettings> windows_from_environment(const context::WindowSettings& main_window) {
  const char* text = std::getenv("TOVREL_TEST_WINDOWS");
  if (text == nullptr) throw std::runtime_error("TOVREL_TEST_WINDOWS is not set");
  const auto patches = json::parse(text, nullptr, false);
  if (!patches.is_array()) throw std::runtime_error("TOVREL_TEST_WINDOWS is not a JSON array");
  std::vector<context::WindowSettings> windows;
  for (const auto& patch : patches) {
    auto merged = context::to_json(main_window);
    merged.merge_patch(patch);
    auto settings = context::window_settings_from_json(merged);
    if (!settings) throw std::runtime_error("TOVREL_TEST_WINDOWS: " + settings.error().message);
    windows.push_back(std::move(settings).value());
  }
  return windows;
}

Result<context::AppContext> create_window_settings_context(std::unique_ptr<context::Assets> assets) {
  TOVREL_TRY(auto context, context::create_context(std::move(assets), test_variants::remote_address_from_environment(),
                                                   context::make_access_authority()));
  auto& windows = context.config.application.windows;
  windows = windows_from_environment(windows.front());
  return context;
}

}  // namespace

const HostVariant& host_variant() {
  static const HostVariant variant{create_window_settings_context, test_variants::trace_lifecycle_event,
                                   test_variants::trace_cleanup};
  return variant;
}

}  // namespace tovrel::entry
