// The About dialog of the application menu: what it shows, and that it neither piles up
// nor takes the host with it when it closes.
#include <gtest/gtest.h>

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
constexpr MenuItemPosition about_item{0, 0};
constexpr std::chrono::seconds selection_timeout{5};
// Enough to go round the dialog's few focusable widgets twice.
constexpr int tab_presses = 8;

class AboutDialogTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(start_host(E2E_HOST, html_page(embedded::e2e_menu_keys_page()), "loaded"));
  }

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

}  // namespace
}  // namespace tovrel::e2e
