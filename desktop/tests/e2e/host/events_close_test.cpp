// Closing the main window through the window manager while the page listens for
// close requests, with the test build of the host that lets loopback pages listen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "harness/lifecycle_log.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/events_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

struct CloseCase {
  const char* name;
  json listener_target;
  bool keeps_window_open;
};

void PrintTo(const CloseCase& close_case, std::ostream* out) { *out << close_case.name; }

class EventsCloseTest : public HostTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EventsCloseTest, OnlyAListenerOfTheWindowItselfHoldsTheClose) {
  serve_json(server(), "/listener_target.json", GetParam().listener_target);
  const auto path =
      serve_bridge_page(server(), scheme_transport, "events_close.html", embedded::e2e_events_close_page());
  ASSERT_TRUE(start_host(E2E_GRANTING_HOST, path, "listening"));

  ASSERT_TRUE(x11().request_close(window()));

  if (!GetParam().keeps_window_open) {
    EXPECT_EQ(host().wait_for_exit(default_timeout), ExitStatus::exited(0));
    return;
  }
  auto request = expect_report("close-requested");
  ASSERT_TRUE(request);
  auto listening_id = request->at("id");
  EXPECT_EQ(*request, json({{"event", "shell://close-requested"}, {"payload", nullptr}, {"id", listening_id}}));
  // The page is still there to make a call and have it answered.
  auto after = expect_report("after-close");
  ASSERT_TRUE(after);
  EXPECT_EQ(*after, json({{"outcome", "resolved"}, {"value", nullptr}}));

  EXPECT_TRUE(host().running());
  EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
  auto events = lifecycle_events(host().captured_stderr());
  EXPECT_NE(std::find(events.begin(), events.end(), "close-requested"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "destroyed"), events.end()) << "the window was destroyed";
}

INSTANTIATE_TEST_SUITE_P(
    ListenerTargets, EventsCloseTest,
    ::testing::Values(CloseCase{"WindowMain", {{"kind", "Window"}, {"label", "main"}}, true},
                      CloseCase{"WebviewWindowMain", {{"kind", "WebviewWindow"}, {"label", "main"}}, true},
                      // Hears every close request, but holds none.
                      CloseCase{"Any", {{"kind", "Any"}}, false},
                      CloseCase{"WebviewMain", {{"kind", "Webview"}, {"label", "main"}}, false},
                      CloseCase{"WindowOfAnotherLabel", {{"kind", "Window"}, {"label", "other"}}, false}),
    CaseName());

}  // namespace
}  // namespace tovrel::e2e
