// Requests for new windows, from a link that targets one and from window.open: the
// host opens nothing and the page stays where it is.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class NewWindowTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    server().serve("/", html_page(embedded::e2e_webview_new_window_page()));
    // What a new window would show; its report is the sign that one was opened.
    server().serve("/opened", html_page(embedded::e2e_webview_beacon_page()));
    auto ready = start_host(E2E_HOST, "/", "ready");
    ASSERT_TRUE(ready);
    start_ = *ready;
    x11().watch_mapped_windows();
  }

  // After the request: nothing showed the new page, no window was mapped, the host
  // still has its one window, and the page is where it was.
  void expect_nothing_opened() {
    EXPECT_FALSE(server().wait_for_report("beacon", quiet_period)) << "the requested page was loaded somewhere";
    EXPECT_EQ(x11().windows_mapped_since_watch(), 0u);
    EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
    ASSERT_TRUE(input().send_keys(window(), "h"));
    auto here = expect_report("here");
    ASSERT_TRUE(here);
    EXPECT_EQ(*here, start_);
  }

  json start_;
};

TEST_F(NewWindowTest, ClickingALinkThatTargetsANewWindowOpensNothing) {
  // The link fills the page, so the middle of the window is on it whatever the menu
  // bar above the web view takes.
  auto geometry = x11().geometry(window());
  ASSERT_TRUE(geometry);
  const WindowPoint middle{static_cast<int>(geometry->width / 2), static_cast<int>(geometry->height / 2)};
  ASSERT_TRUE(input().click(window(), middle, MouseButton::left));
  auto clicked = expect_report("clicked");
  ASSERT_TRUE(clicked);
  EXPECT_EQ(*clicked, start_);
  expect_nothing_opened();
}

TEST_F(NewWindowTest, WindowOpenFromScriptGetsNoWindow) {
  ASSERT_TRUE(input().send_keys(window(), "o"));
  auto opened = expect_report("window-open");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->value("returned", ""), "null");
  expect_nothing_opened();
}

}  // namespace
}  // namespace tovrel::e2e
