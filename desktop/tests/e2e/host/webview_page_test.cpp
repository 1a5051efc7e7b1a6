// What a page may ask of the web view and what it keeps: its title never reaches the
// window, its dialogs return at once without showing anything, and its cookies and
// local storage outlive the host.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

constexpr std::string_view window_title = "Tovrel Terminal";

using PageTest = HostTest;

TEST_F(PageTest, ATitleSetByThePageLeavesTheWindowTitle) {
  auto title = start_host(E2E_HOST, html_page(embedded::e2e_webview_title_page()), "title");
  ASSERT_TRUE(title);
  EXPECT_EQ(*title, json({{"title", "Title set by the page"}, {"roundTrip", 200}}));
  EXPECT_EQ(x11().title(window()), window_title);
}

TEST_F(PageTest, AlertConfirmAndPromptReturnAtOnceAndShowNoWindow) {
  ASSERT_TRUE(start_host(E2E_HOST, html_page(embedded::e2e_webview_dialogs_page()), "ready"));
  x11().watch_mapped_windows();
  ASSERT_TRUE(input().send_keys(window(), "d"));
  // A dialog that waited for the user would hold this report back until the timeout.
  auto dialogs = expect_report("dialogs");
  ASSERT_TRUE(dialogs);
  EXPECT_EQ(*dialogs, json({{"alert", "undefined"}, {"confirm", false}, {"prompt", nullptr}}));
  EXPECT_EQ(x11().windows_mapped_since_watch(), 0u);
  EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
}

TEST_F(PageTest, CookiesAndLocalStorageOutliveQuittingTheHost) {
  auto first = start_host(E2E_HOST, html_page(embedded::e2e_webview_persistence_page()), "stored");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, json({{"cookie", ""}, {"local", nullptr}})) << "the home was not fresh";
  auto set = expect_report("set");
  ASSERT_TRUE(set);
  ASSERT_EQ(*set, json({{"cookie", "tovrel-e2e=kept"}, {"local", "kept"}}));

  // Quit through the application menu's key, as a user would.
  ASSERT_TRUE(input().send_keys(window(), "ctrl+shift+q"));
  ASSERT_EQ(host().wait_for_exit(default_timeout), ExitStatus::exited(0));

  auto second = start_host(E2E_HOST, "/", "stored");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, *set);
}

}  // namespace
}  // namespace tovrel::e2e
