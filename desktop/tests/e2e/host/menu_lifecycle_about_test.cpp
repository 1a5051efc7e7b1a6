// The About dialog of the application menu: what it shows, and that it neither piles up
// nor takes the host with it when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "harness/host_test.hpp"
#include "harness/lifecycle_log.hpp"
#include "harness/wait.hpp"
#include "pages/menu_pages.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

constexpr const char* about_title = "About Tovrel Terminal";
// The outline of the icon's emblem, a colour nothing else on the dialog has.
constexpr Rgb icon_mint{110, 231, 183};
// At its 128 pixels the logo's outline covers thousands of pixels.
constexpr std::size_t logo_outline_pixels = 1000;
// GTK puts the Credits and License buttons at the left of the button row along the
// dialog's bottom edge, and Close at the right; the row is this high and more.
constexpr unsigned button_row_height = 56;
constexpr MenuItemPosition about_item{0, 0};
constexpr std::chrono::seconds selection_timeout{5};
// Enough to go round the dialog's few focusable widgets twice.
constexpr int tab_presses = 8;

class AboutDialogTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(start_host(program(), html_page(embedded::e2e_menu_keys_page()), "loaded"));
  }

  virtual const char* program() const { return E2E_HOST; }

  std::vector<WindowId> about_dialogs() {
    auto windows = x11().windows_of(host().pid());
    std::erase_if(windows, [&](WindowId window) { return x11().title(window) != about_title; });
    return windows;
  }

  std::optional<WindowId> open_about() {
    if (!perform({.menu_item = about_item})) return std::nullopt;
    return wait_for_value(
        [&]() -> std::optional<WindowId> {
          const auto dialogs = about_dialogs();
          if (dialogs.empty()) return std::nullopt;
          return dialogs.front();
        },
        default_timeout);
  }

  // The dialog as it shows once its logo is drawn, or nothing when no logo comes.
  std::optional<WindowImage> drawn_with_logo(WindowId dialog) {
    return wait_for_value(
        [&]() -> std::optional<WindowImage> {
          auto image = x11().capture(dialog);
          if (!image || std::ranges::count_if(image->pixels, [](Rgb pixel) { return close_to(pixel, icon_mint); }) <
                            static_cast<std::ptrdiff_t>(logo_outline_pixels)) {
            return std::nullopt;
          }
          return image;
        },
        default_timeout);
  }

  static bool close_to(Rgb a, Rgb b) {
    const auto near = [](int x, int y) { return std::abs(x - y) <= 12; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
  }

  // The texts of the dialog's selectable labels, read as a keyboard user would take
  // them: a label that Tab moves the focus to selects its whole text, and what is
  // selected is the display's PRIMARY selection. The selection may still hold the
  // previous label's text when it is asked for, which the second round makes up for.
  std::set<std::string> selectable_texts(WindowId dialog) {
    std::set<std::string> texts;
    for (int press = 0; press < tab_presses; ++press) {
      if (!input().send_keys(dialog, "Tab")) {
        ADD_FAILURE() << "cannot type into the dialog";
        break;
      }
      if (auto text = x11().selection_text("PRIMARY", selection_timeout)) texts.insert(*text);
    }
    return texts;
  }
};

TEST_F(AboutDialogTest, ShowsTheApplicationsNameAndVersionOverTheMainWindowAndNothingElse) {
  auto dialog = open_about();
  ASSERT_TRUE(dialog) << "no window titled " << about_title;

  EXPECT_EQ(x11().transient_for(*dialog), window());
  // Copyright, comments and website would be selectable too, but none is configured.
  EXPECT_EQ(selectable_texts(*dialog), (std::set<std::string>{"Tovrel Terminal", "1.0.0"}));
}

TEST_F(AboutDialogTest, ShowsTheIconAsItsLogoAndNoButtonsForEmptyCreditsOrLicensePages) {
  auto dialog = open_about();
  ASSERT_TRUE(dialog);
  const auto image = drawn_with_logo(*dialog);
  ASSERT_TRUE(image) << "the dialog shows no logo in the icon's colours";
  ASSERT_GT(image->height, button_row_height);

  // Nothing is drawn left of the middle of the button row: it is all the colour of
  // the dialog's edge.
  const Rgb background = image->at(0, image->height / 2);
  std::size_t drawn = 0;
  for (unsigned y = image->height - button_row_height; y < image->height; ++y) {
    for (unsigned x = 0; x < image->width / 2; ++x) drawn += image->at(x, y) == background ? 0u : 1u;
  }
  EXPECT_EQ(drawn, 0u) << "something sits where the Credits and License buttons would";
}

TEST_F(AboutDialogTest, ChoosingAboutAgainBringsTheOpenDialogForwardInsteadOfASecondOne) {
  auto dialog = open_about();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(input().activate(window()));

  ASSERT_TRUE(perform({.menu_item = about_item}));
  ASSERT_TRUE(wait_until(
      [&] {
        const auto active = x11().active_window();
        return active && x11().title(*active) == about_title;
      },
      default_timeout))
      << "no About dialog came forward";
  EXPECT_EQ(about_dialogs(), std::vector<WindowId>{*dialog});
}

TEST_F(AboutDialogTest, ClosingTheDialogLeavesTheHostRunningAndAboutOpensItAgain) {
  auto dialog = open_about();
  ASSERT_TRUE(dialog);

  ASSERT_TRUE(input().send_keys(*dialog, "Escape"));
  ASSERT_TRUE(wait_until([&] { return about_dialogs().empty(); }, default_timeout));
  // A key the page reports shows the host went on past the dialog's end.
  ASSERT_TRUE(input().send_keys(window(), "x"));
  EXPECT_TRUE(server().wait_for_report("key", default_timeout));
  EXPECT_TRUE(host().running());
  EXPECT_EQ(lifecycle_events(host().captured_stderr()), std::vector<std::string>{"ready"});
  EXPECT_TRUE(open_about()) << "About showed nothing after its dialog was closed";
}

// A build whose packaging configures a copyright, which the shipped one leaves out.
class AboutDialogWithCopyrightTest : public AboutDialogTest {
 protected:
  const char* program() const override { return E2E_COPYRIGHT_HOST; }
};

TEST_F(AboutDialogWithCopyrightTest, ShowsTheConfiguredCopyrightBesideTheNameAndVersion) {
  auto dialog = open_about();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(selectable_texts(*dialog), (std::set<std::string>{"Tovrel Terminal", "1.0.0", "\u00a9 2026 Tovrel"}));
}

}  // namespace
}  // namespace tovrel::e2e
