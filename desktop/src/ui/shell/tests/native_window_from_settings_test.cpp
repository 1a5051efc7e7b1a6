/*
 * Checks how window settings become the description a native window is made from, and which
 * settings are refused beforehand. The style mask and the level number are tested alone over
 * tables of cases, then the whole description is tested for position, size limits and icons. The
 * refusal test goes through a separate check that looks at the label and the address. No window is
 * opened: each test fills in settings and compares plain values.
 */
#include "ui/shell/native_window_from_settings.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

using context::WindowSettings;

WindowSettings host_window() {
  auto remote = web::parse_url("https://terminal.tovrel.com/");
  return context::main_window_settings(*remote);
}

TEST(NativeWindowDescription, HostWindowIsTitledClosableMiniaturizableResizableWithFullSizeContent) {
  const auto description = describe_native_window(host_window(), std::nullopt);
  // The low four bits are titled 1, closable 2, miniaturizable 4 and resizable 8, which add up to
  // 0xF; 0x8000 is the full-size content view.
  EXPECT_EQ(description.style_mask, 0x800Fu);
  EXPECT_EQ(description.title, "Tovrel Terminal");
  EXPECT_EQ(description.inner_size, (LogicalSize{1280, 800}));
  EXPECT_FALSE(description.position) << "no position: the system centres the window";
  EXPECT_EQ(description.level, platform::WindowLevel::Normal);
  EXPECT_TRUE(description.resizable && description.decorations && description.focus && description.visible);
  EXPECT_FALSE(description.theme) << "follows the system";
}

TEST(NativeWindowDescription, StyleMaskFollowsDecorationsAndButtons) {
  struct Case {
    const char* why;
    void (*change)(WindowSettings&);
    std::uint64_t mask;
  };
  // Each row differs from the default 0x800F by the bits its change takes away. Without resizing,
  // 8 goes and 0x8007 is left; without decorations both 1 and 2 go, leaving 0x800C, unless the
  // window is full screen. The transparent title bar is the one that drops 0x8000.
  const Case cases[] = {
      {"defaults", [](WindowSettings&) {}, 0x800F},
      {"no decorations", [](WindowSettings& s) { s.decorations = false; }, 0x800C},
      {"no decorations but full screen", [](WindowSettings& s) { s.decorations = false, s.fullscreen = true; }, 0x800F},
      {"not resizable", [](WindowSettings& s) { s.resizable = false; }, 0x8007},
      {"not minimizable", [](WindowSettings& s) { s.minimizable = false; }, 0x800B},
      {"not closable", [](WindowSettings& s) { s.closable = false; }, 0x800D},
      {"transparent title bar", [](WindowSettings& s) { s.title_bar_style = TitleBarStyle::Transparent; }, 0xF},
      {"overlay title bar", [](WindowSettings& s) { s.title_bar_style = TitleBarStyle::Overlay; }, 0x800F},
  };
  for (const auto& c : cases) {
    // Fresh settings for each row, so a mask shows the effect of that row's change alone.
    WindowSettings settings;
    c.change(settings);
    EXPECT_EQ(style_mask(settings), c.mask) << c.why;
  }
}

TEST(NativeWindowDescription, LevelRules) {
  struct Case {
    bool on_top;
    bool on_bottom;
    int level;
  };
  // When both flags are set, on top wins: the level is 5 and not -1.
  for (const auto& c : {Case{false, false, 0}, Case{true, false, 5}, Case{false, true, -1}, Case{true, true, 5}}) {
    WindowSettings settings;
    settings.always_on_top = c.on_top;
    settings.always_on_bottom = c.on_bottom;
    EXPECT_EQ(window_level_number(settings), c.level) << c.on_top << c.on_bottom;
  }
}

TEST(NativeWindowDescription, APositionNeedsBothCoordinates) {
  WindowSettings settings;
  settings.x = 10;
  EXPECT_FALSE(describe_native_window(settings, std::nullopt).position) << "x alone";
  // Cleared so that y stands alone in the next check; y then stays 10 and pairs with the x of 20
  // set further down.
  settings.x.reset();
  settings.y = 10;
  EXPECT_FALSE(describe_native_window(settings, std::nullopt).position) << "y alone";
  settings.x = 20;
  EXPECT_EQ(describe_native_window(settings, std::nullopt).position, (LogicalPosition{20, 10}));
}

TEST(NativeWindowDescription, SizeLimitsAndIcon) {
  WindowSettings settings;
  // One side of each limit is enough for the description to carry that limit.
  settings.min_width = 300;
  settings.max_height = 900;
  // Two by two pixels of four bytes each make the 16 bytes the icon must hold.
  const std::uint8_t pixels[16] = {};
  const context::RgbaImage icon{pixels, 2, 2};
  // The two lengths differ, so a mix-up of the entries would show in the size check below.
  const std::uint8_t small_png[3] = {}, large_png[5] = {};
  const context::PngImage sizes[] = {{16, small_png}, {32, large_png}};
  const auto description = describe_native_window(settings, icon, sizes);
  ASSERT_TRUE(description.min_size && description.max_size);
  EXPECT_EQ(description.min_size->width, 300);
  EXPECT_EQ(description.max_size->height, 900);
  ASSERT_TRUE(description.icon);
  EXPECT_EQ(description.icon->width, 2u);
  EXPECT_EQ(description.icon->rgba.size(), 16u);
  ASSERT_EQ(description.icon_sizes.size(), 2u);
  EXPECT_EQ(description.icon_sizes[0].side, 16u);
  // Compares addresses, not contents: the description points at the caller's bytes, so the caller
  // must keep them alive as long as the description is used.
  EXPECT_EQ(description.icon_sizes[0].png.data(), small_png);
  EXPECT_EQ(description.icon_sizes[1].side, 32u);
  EXPECT_EQ(description.icon_sizes[1].png.size(), 5u);
}

TEST(WindowRefusal, LabelsAndDataAddresses) {
  struct Case {
    const char* label;
    const char* url;
    const char* refusal;
  };
  const char* label_message = "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.";
  // A null refusal marks settings that must pass. The space and the dot fail on the label, while
  // the data address fails although its label is good.
  const Case cases[] = {
      {"main", "https://terminal.tovrel.com/", nullptr},
      {"main-created-0", "index.html", nullptr},
      {"\xe7\xaa\x97\xe5\x8f\xa3", "index.html", nullptr},  // letters of another script
      {"a/b:c_d", "index.html", nullptr},
      {"main window", "index.html", label_message},
      {"main.1", "index.html", label_message},
      {"main", "data:text/html,<p>hi</p>", "data URLs are not supported without the `webview-data-url` feature."},
  };
  for (const auto& c : cases) {
    WindowSettings settings;
    settings.label = c.label;
    settings.url = context::window_url_from_text(c.url);
    const auto checked = check_window_settings(settings);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(checked.ok()) << c.label << " " << c.url;
    } else {
      // The whole message is compared, so rewording it in the check breaks these rows.
      EXPECT_EQ(checked, Error{c.refusal}) << c.label << " " << c.url;
    }
  }
}

}  // namespace
}  // namespace tovrel::ui
