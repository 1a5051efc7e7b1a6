#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gtk/launch_token.hpp"

namespace tovrel::platform::gtk {
namespace {

TEST(LaunchToken, TheLaunchersTokenTravelsUnderBothKeysOnce) {
  using Entries = std::vector<PlatformDataEntry>;
  struct Case {
    std::string name;
    std::optional<std::string_view> activation_token;
    std::optional<std::string_view> gtk_startup_id;
    Entries entries;
  };
  const Case cases[] = {
      {"a Wayland launcher: GTK 3 would send nothing",
       "wayland-token",
       std::nullopt,
       {{"activation-token", "wayland-token"}, {"desktop-startup-id", "wayland-token"}}},
      {"an X11 launcher: GTK sends its startup id itself",
       std::nullopt,
       "x11-id_TIME42",
       {{"activation-token", "x11-id_TIME42"}}},
      {"both: the Wayland token is the one a compositor honours",
       "wayland-token",
       "x11-id_TIME42",
       {{"activation-token", "wayland-token"}}},
      {"a launch from a shell, with neither", std::nullopt, std::nullopt, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(launch_token_entries(c.activation_token, c.gtk_startup_id), c.entries) << c.name;
}

}  // namespace
}  // namespace tovrel::platform::gtk
