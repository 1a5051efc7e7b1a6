// How the host's window looks: light or dark as the desktop or its own theme says, to
// the window manager and to the page alike, and in its own background colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/wait.hpp"
#include "host/window_settings_fixture.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

struct ThemeCase {
  const char* name;
  bool desktop_prefers_dark;
  json patch;
  bool dark;
};

void PrintTo(const ThemeCase& theme, std::ostream* out) { *out << theme.name; }

class ThemeTest : public WindowSettingsTest, public ::testing::WithParamInterface<ThemeCase> {
 protected:
  // The desktop's choice, where GTK reads it when no settings daemon runs.
  void prefer_dark_on_desktop() {
    const auto directory = home().root() / "config" / "gtk-3.0";
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "settings.ini") << "[Settings]\ngtk-application-prefer-dark-theme=true\n";
  }
};

TEST_P(ThemeTest, TheWindowAndItsPageAreDarkOnlyWhenTheDesktopOrTheirOwnThemeSaysSo) {
  if (GetParam().desktop_prefers_dark) prefer_dark_on_desktop();
  auto shown = start_with_windows(json::array({GetParam().patch}));
  ASSERT_TRUE(shown);
  EXPECT_EQ((*shown)["dark"], GetParam().dark) << "what the page is asked to draw";
  // GTK tells the window manager, which draws the frame to match; light is an empty
  // variant or none.
  EXPECT_EQ(x11().text_property(window(), "_GTK_THEME_VARIANT").value_or(""), GetParam().dark ? "dark" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ThemeTest,
    ::testing::Values(ThemeCase{"FollowsALightDesktop", false, json::object(), false},
                      ThemeCase{"FollowsADarkDesktop", true, json::object(), true},
                      ThemeCase{"ADarkThemeOfItsOwn", false, {{"theme", "dark"}}, true},
                      ThemeCase{"ALightThemeOfItsOwnOnADarkDesktop", true, {{"theme", "light"}}, false}),
    [](const ::testing::TestParamInfo<ThemeCase>& param) { return std::string(param.param.name); });

TEST_F(WindowSettingsTest, ABackgroundColourShowsAroundTheMenuAndUnderThePage) {
  const Rgb colour{200, 30, 60};
  ASSERT_TRUE(start_with_windows(json::array({{{"backgroundColor", {200, 30, 60, 255}}}})));
  auto inner = x11().geometry(window());
  ASSERT_TRUE(inner);
  // The menu bar draws only its items, so the window's own background shows beside
  // them; the probe page draws no background of its own.
  const WindowPoint beside_the_menu{static_cast<int>(inner->width) - 5, 5};
  const WindowPoint in_the_page{static_cast<int>(inner->width) / 2, static_cast<int>(inner->height) / 2};
  for (const auto point : {beside_the_menu, in_the_page}) {
    std::optional<Rgb> seen;
    EXPECT_TRUE(wait_until([&] { return (seen = x11().pixel(window(), point)) == colour; }, default_timeout))
        << "at " << point.x << "," << point.y << ": " << (seen ? seen->red : 0) << " " << (seen ? seen->green : 0)
        << " " << (seen ? seen->blue : 0);
  }
}

}  // namespace
}  // namespace tovrel::e2e
