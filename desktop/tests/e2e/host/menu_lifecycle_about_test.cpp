// The About dialog of the application menu: what it shows, and that it neither piles up
// nor takes the host with it when it closes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/host_window_test.hpp"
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

class AboutDialogTest : public HostWindowTest {
 protected:
  std::vector<WindowId> about_dialogs(const RunningHost& host) {
    auto windows = x11().windows_of(host.process->pid());
    std::erase_if(windows, [&](WindowId window) { return x11().title(window) != about_title; });
    return windows;
  }

  std::optional<WindowId> open_about(const RunningHost& host) {
    if (!perform(host, {.menu_item = about_item})) return std::nullopt;
    return wait_for_value(
        [&]() -> std::optional<WindowId> {
          const auto dialogs = about_dialogs(host);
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
      if (!x11().send_keys(dialog, "Tab")) {
        ADD_FAILURE() << "cannot type into the dialog";
        break;
      }
      if (auto text = inspector().selection_text("PRIMARY", selection_timeout)) texts.insert(*text);
    }
    return texts;
  }
};

TEST_F(AboutDialogTest, ShowsTheApplicationsNameAndVersionOverTheMainWindowAndNothingElse) {
  auto host = launch_on_page(E2E_HOST, html_page(embedded::e2e_menu_keys_page()));
  ASSERT_TRUE(host);
  auto dialog = open_about(*host);
  ASSERT_TRUE(dialog) << "no window titled " << about_title;

  EXPECT_EQ(inspector().transient_for(*dialog), host->window);
  // Copyright, comments and website would be selectable too, but none is configured.
  EXPECT_EQ(selectable_texts(*dialog), (std::set<std::string>{"Tovrel Terminal", "1.0.0"}));
}

TEST_F(AboutDialogTest, ChoosingAboutAgainBringsTheOpenDialogForwardInsteadOfASecondOne) {
  auto host = launch_on_page(E2E_HOST, html_page(embedded::e2e_menu_keys_page()));
  ASSERT_TRUE(host);
  auto dialog = open_about(*host);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(input().activate(host->window));

  ASSERT_TRUE(perform(*host, {.menu_item = about_item}));
  ASSERT_TRUE(wait_until(
      [&] {
        const auto active = inspector().active_window();
        return active && x11().title(*active) == about_title;
      },
      default_timeout))
      << "no About dialog came forward";
  EXPECT_EQ(about_dialogs(*host), std::vector<WindowId>{*dialog});
}

TEST_F(AboutDialogTest, ClosingTheDialogLeavesTheHostRunningAndAboutOpensItAgain) {
  auto host = launch_on_page(E2E_HOST, html_page(embedded::e2e_menu_keys_page()));
  ASSERT_TRUE(host);
  auto dialog = open_about(*host);
  ASSERT_TRUE(dialog);

  ASSERT_TRUE(x11().send_keys(*dialog, "Escape"));
  ASSERT_TRUE(wait_until([&] { return about_dialogs(*host).empty(); }, default_timeout));
  // A key the page reports shows the host went on past the dialog's end.
  ASSERT_TRUE(x11().send_keys(host->window, "x"));
  EXPECT_TRUE(server().wait_for_report("key", default_timeout));
  EXPECT_TRUE(host->process->running());
  EXPECT_EQ(lifecycle_events(host->process->captured_stderr()), std::vector<std::string>{"ready"});
  EXPECT_TRUE(open_about(*host)) << "About showed nothing after its dialog was closed";
}

}  // namespace
}  // namespace tovrel::e2e
