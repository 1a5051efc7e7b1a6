#include "platform/gtk/gtk_acceleration_policy.hpp"

#include <string_view>
#include <system_error>

namespace tovrel::platform::gtk {

bool has_render_node(const std::filesystem::path& dri_directory) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(dri_directory, error), end; !error && entry != end;
       entry.increment(error)) {
    if (std::string_view(entry->path().filename().native()).starts_with("renderD")) return true;
  }
  return false;
}

WebKitHardwareAccelerationPolicy acceleration_policy_for_this_machine() {
  // Devices come and go only with hardware, so one look serves the whole process.
  static const bool gpu = has_render_node("/dev/dri");
  return gpu ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

}  // namespace tovrel::platform::gtk
