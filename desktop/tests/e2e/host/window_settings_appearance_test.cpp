// How the host's window looks: light or dark as the desktop or its own theme says, to
// the window manager and to the page alike, and in its own background colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/case_name.hpp"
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

INSTANTIATE_TEST_SUITE_P(Settings, ThemeTest,
                         ::testing::Values(ThemeCase{"FollowsALightDesktop", false, json::object(), false},
                                           ThemeCase{"FollowsADarkDesktop", true, json::object(), true},
                                           ThemeCase{"ADarkThemeOfItsOwn", false, {{"theme", "dark"}}, true},
                                           ThemeCase{
                                               "ALightThemeOfItsOwnOnADarkDesktop", true, {{"theme", "light"}}, false}),
                         CaseName{});

TEST_F(WindowSettingsTest, ABackgroundColourShowsAroundTheMenuAndUnderThePage) {
  const Rgb colour{200, 30, 60};
  ASSERT_TRUE(start_with_windows(json::array({{{"backgroundColor", {200, 30, 60, 255}}}})));
  // The menu bar draws only its items, so the window's own background shows beside
  // them; the probe page draws no background of its own.
  const auto shows_colour = [&](const WindowImage& image) {
    return image.at(image.width - 5, 5) == colour && image.at(image.width / 2, image.height / 2) == colour;
  };
  std::optional<WindowImage> shown;
  EXPECT_TRUE(wait_until([&] { return (shown = x11().capture(window())) && shows_colour(*shown); }, default_timeout));
  ASSERT_TRUE(shown) << "the window could not be captured";
  const auto print = [](Rgb rgb) {
    return std::to_string(rgb.red) + "," + std::to_string(rgb.green) + "," + std::to_string(rgb.blue);
  };
  EXPECT_TRUE(shows_colour(*shown)) << "beside the menu " << print(shown->at(shown->width - 5, 5)) << ", in the page "
                                    << print(shown->at(shown->width / 2, shown->height / 2));
}

}  // namespace
}  // namespace tovrel::e2e
