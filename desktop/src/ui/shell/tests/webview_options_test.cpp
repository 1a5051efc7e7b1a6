/*
 * Checks the description a web view is built from, starting from the settings of its window. The
 * first test covers features that stay off whatever the settings say, the second the directory for
 * website data. That directory is tested both through its own function and through the full
 * description, so the two cannot drift apart.
 */
#include "ui/shell/webview_options.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace tovrel::ui {
namespace {

// Zoom, the inspector and history swipes are the host's choice, made here;
// the backend only applies what the description says.
TEST(WebViewOptions, TheHostsWebViewHasNoEngineZoomInspectorOrHistorySwipe) {
  const auto remote = web::parse_url("https://terminal.tovrel.com/");
  ASSERT_TRUE(remote);
  // Turning the hotkeys on must reach the description without switching on the engine's zoom.
  for (const bool zoom_hotkeys : {false, true}) {
    auto settings = context::main_window_settings(*remote);
    settings.zoom_hotkeys_enabled = zoom_hotkeys;
    const auto description = describe_webview(settings, "com.tovrel.terminal");
    EXPECT_FALSE(description.engine_zoom)
        << "zoom hotkeys " << zoom_hotkeys << ": the page script zooms, not the engine";
    EXPECT_EQ(description.zoom_hotkeys, zoom_hotkeys);
    EXPECT_FALSE(description.developer_tools);
    EXPECT_FALSE(description.history_swipe_gestures);
  }
}

TEST(WebViewOptions, ADataDirectoryIsHandedOnAsAnAbsolutePath) {
  struct Case {
    const char* why;
    std::optional<std::string> given;
    std::optional<std::string> handed_on;
  };
  // Paths are tidied as text, without looking at the disk: "lib/.." cancels out, "." goes and the
  // closing slash stays. The relative row reads the current directory here, so it must not change
  // before the loop below.
  const Case cases[] = {
      {"none named keeps the default directories", std::nullopt, std::nullopt},
      {"an empty path names no directory", "", std::nullopt},
      {"an absolute path stays, tidied", "/var/lib/../tmp/./tovrel/", "/var/tmp/tovrel/"},
      {"a relative path is taken from where the host runs", "data/web",
       (std::filesystem::current_path() / "data" / "web").string()},
  };
  for (const auto& c : cases) {
    context::WindowSettings settings;
    settings.data_directory = c.given;
    EXPECT_EQ(website_data_directory(settings), c.handed_on) << c.why;
    EXPECT_EQ(describe_webview(settings, "com.tovrel.terminal").data_directory, c.handed_on) << c.why;
  }
}

}  // namespace
}  // namespace tovrel::ui
