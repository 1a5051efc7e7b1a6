#include "ui/shell/webview_options.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

// Zoom, the inspector and history swipes are the host's choice, made here;
// the backend only applies what the description says.
TEST(WebViewOptions, TheHostsWebViewHasNoEngineZoomInspectorOrHistorySwipe) {
  const auto remote = web::parse_url("https://terminal.tovrel.com/");
  ASSERT_TRUE(remote);
  for (const bool zoom_hotkeys : {false, true}) {
    auto settings = context::main_window_settings(*remote);
    settings.zoom_hotkeys_enabled = zoom_hotkeys;
    const auto description = describe_webview(settings, "com.tovrel.terminal");
    EXPECT_FALSE(description.engine_zoom) << "zoom hotkeys " << zoom_hotkeys << ": the page script zooms, not the engine";
    EXPECT_EQ(description.zoom_hotkeys, zoom_hotkeys);
    EXPECT_FALSE(description.developer_tools);
    EXPECT_FALSE(description.history_swipe_gestures);
  }
}

}  // namespace
}  // namespace tovrel::ui
