// Where the host's window opens and whether it takes the keyboard, on a desktop with a
// window manager: centred by the system or on its monitor, at a given position, as the
// child of another window, and focused or left behind the window the user works in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/case_name.hpp"
#include "harness/wait.hpp"
#include "host/window_settings_fixture.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

struct PlacementCase {
  const char* name;
  json patch;
  bool centred;
};

void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }

class PlacementTest : public WindowSettingsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, TheWindowOpensCentredOrWhereItIsPut) {
  ASSERT_TRUE(start_with_windows(json::array({GetParam().patch})));
  auto screen = x11().screen();
  auto inner = x11().geometry(window());
  auto frame = wait_for_value([&] { return x11().frame_extents(window()); }, default_timeout);
  ASSERT_TRUE(screen && inner && frame);
  // The window manager hangs its frame from the point the window asked for.
  const int left = inner->x - static_cast<int>(frame->left);
  const int top = inner->y - static_cast<int>(frame->top);
  if (GetParam().centred) {
    // Both ways of centring put the window's own area, menu bar included, in the
    // middle of the screen, give or take the rounding of an odd pixel.
    EXPECT_LE(std::abs(left - static_cast<int>(screen->width - inner->width) / 2), 1) << left;
    EXPECT_LE(std::abs(top - static_cast<int>(screen->height - inner->height) / 2), 1) << top;
  } else {
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, PlacementTest,
                         ::testing::Values(PlacementCase{"SystemCentringWithoutPosition", json::object(), true},
                                           PlacementCase{
                                               "CentreWinsOverAPosition", {{"center", true}, {"x", 0}, {"y", 0}}, true},
                                           PlacementCase{"APositionOfItsOwn", {{"x", 0}, {"y", 0}}, false},
                                           PlacementCase{"HalfAPositionIsNone", {{"x", 0}}, true}),
                         CaseName{});

TEST_F(WindowSettingsTest, AWindowWithAParentBelongsToIt) {
  const json windows = json::array({json::object(), {{"label", "child"}, {"parent", "main"}, {"title", "Child"}}});
  ASSERT_TRUE(start_with_windows(windows));
  ASSERT_TRUE(wait_until([&] { return x11().windows_of(host().pid()).size() == 2; }, default_timeout));
  const auto main = x11().windows_titled("Tovrel Terminal");
  const auto child = x11().windows_titled("Child");
  ASSERT_EQ(main.size(), 1u);
  ASSERT_EQ(child.size(), 1u);
  EXPECT_EQ(x11().transient_for(child.front()), main.front());
  EXPECT_EQ(x11().transient_for(main.front()), std::nullopt);
}

struct FocusCase {
  const char* name;
  bool focus;
};

void PrintTo(const FocusCase& focus, std::ostream* out) { *out << focus.name; }

class FocusTest : public WindowSettingsTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusTest, AWindowTakesTheKeyboardFromTheWindowInUseOnlyWhenItIsToFocus) {
  // On an empty desktop the window manager hands the keyboard to whatever window there
  // is; with another window in use, only a window that asks for it gets it.
  auto* other = launch(E2E_FIXTURE_WINDOW, {"Window in use", "about:blank"});
  ASSERT_NE(other, nullptr);
  auto in_use = wait_for_window_of(*other);
  ASSERT_TRUE(in_use);
  ASSERT_TRUE(wait_until([&] { return x11().active_window() == *in_use; }, default_timeout));

  ASSERT_TRUE(start_with_windows(json::array({{{"focus", GetParam().focus}}})));
  if (GetParam().focus) {
    EXPECT_TRUE(wait_until([&] { return x11().active_window() == window(); }, default_timeout));
    EXPECT_TRUE(expect_report("focused")) << "the page does not have the keyboard";
  } else {
    EXPECT_FALSE(server().wait_for_report("focused", quiet_period)) << "the page took the keyboard";
    EXPECT_EQ(x11().active_window(), *in_use);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, FocusTest,
                         ::testing::Values(FocusCase{"Focused", true}, FocusCase{"NotFocused", false}), CaseName{});

}  // namespace
}  // namespace tovrel::e2e
