#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel::platform::gtk {

struct PlatformDataEntry {
  std::string_view key;
  std::string value;
  bool operator==(const PlatformDataEntry&) const = default;
};

// What a second launch adds to the platform data it hands the running
// process, beyond what GTK adds itself, so that the running process may come
// to the front with the launcher's token. Wayland launchers set
// XDG_ACTIVATION_TOKEN, X11 ones DESKTOP_STARTUP_ID, which GTK has read as its
// startup id. GTK 3 sends only its startup id, as "desktop-startup-id", the
// one key it reads; newer toolkits read "activation-token" first. Each value
// is absent when unset, empty or not UTF-8.
std::vector<PlatformDataEntry> launch_token_entries(std::optional<std::string_view> activation_token,
                                                    std::optional<std::string_view> gtk_startup_id);

}  // namespace tovrel::platform::gtk
