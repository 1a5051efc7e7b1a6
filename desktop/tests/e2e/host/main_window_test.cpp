// The host's main window as a user sees it, on a desktop with a window manager, with
// the remote web application played by a page of the loopback server.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/host_test.hpp"
#include "harness/lifecycle_log.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

constexpr const char* window_title = "Tovrel Terminal";

class MainWindowTest : public HostTest {
 protected:
  // Starts the host on the viewport page and waits until the page has been drawn, so
  // the window is fully up when the test looks at it.
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    auto viewport = start_host(E2E_HOST, html_page(embedded::e2e_viewport_page()), "viewport");
    ASSERT_TRUE(viewport);
    viewport_ = *viewport;
  }

  json viewport_;
};

TEST_F(MainWindowTest, OpensOneWindowTitledTovrelTerminalWithA1280By800Page) {
  EXPECT_EQ(viewport_, json({{"width", 1280}, {"height", 800}}));

  auto windows = x11().windows_of(host().pid());
  ASSERT_EQ(windows.size(), 1u);
  // The page has a <title> of its own, which must not replace the window's.
  EXPECT_EQ(x11().title(windows.front()), window_title);
  EXPECT_EQ(x11().windows_titled(window_title), windows);
  // The window holds the 1280 by 800 web view and, on this desktop, the menu bar above
  // it, so only its width is the page's.
  auto geometry = x11().geometry(windows.front());
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 1280u);
  EXPECT_GE(geometry->height, 800u);
}

TEST_F(MainWindowTest, TheDesktopKnowsTheWindowByTheIdentifierAndGetsItsIconInEverySize) {
  // The identifier of a build whose remote address is a loopback one.
  const WindowClass expected_class{"com.tovrel.terminal.test", "com.tovrel.terminal.test"};
  EXPECT_EQ(x11().window_class(window()), expected_class);
  const std::vector<IconSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  EXPECT_EQ(x11().icon_sizes(window()), sizes);
}

TEST_F(MainWindowTest, ClosingTheWindowThroughTheWindowManagerEndsTheProcessWithStatusZero) {
  ASSERT_TRUE(x11().request_close(window()));
  ASSERT_EQ(host().wait_for_exit(default_timeout), ExitStatus::exited(0));

  // Nothing can hold the close, and the last window's end asks for an exit with no
  // code of its own; the clean-up runs last.
  auto events = lifecycle_events(host().captured_stderr());
  auto close = std::find(events.begin(), events.end(), "close-requested");
  ASSERT_NE(close, events.end()) << "no close request was seen";
  EXPECT_EQ(std::vector<std::string>(close, events.end()),
            (std::vector<std::string>{"close-requested", "destroyed", "exit-requested", "exit", "cleanup"}));
}

}  // namespace
}  // namespace tovrel::e2e
