/*
 * Chooses one token, the activation token first, and returns no entries when both are absent.
 */
#include "platform/gtk/launch_token.hpp"

namespace tovrel::platform::gtk {

std::vector<PlatformDataEntry> launch_token_entries(std::optional<std::string_view> activation_token,
                                                    std::optional<std::string_view> gtk_startup_id) {
  const auto token = activation_token ? activation_token : gtk_startup_id;
  if (!token) return {};
  std::vector<PlatformDataEntry> entries{{"activation-token", std::string(*token)}};
  // With only activation token "a", both keys carry "a"; a startup id leaves one entry.
  if (!gtk_startup_id) entries.push_back({"desktop-startup-id", std::string(*token)});
  return entries;
}

}  // namespace tovrel::platform::gtk
