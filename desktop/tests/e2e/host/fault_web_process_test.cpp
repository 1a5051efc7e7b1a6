// The web content process killed fifty times in a row. After each kill the page comes
// back, by a reload or, once the crashes repeat, from the error page's "Try again",
// each time with a bridge that answers; the main process answers all along.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "harness/process_tree.hpp"
#include "harness/wait.hpp"
#include "harness/web_process_crashes.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/fault_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

const json refused_title_call = {{"outcome", "rejected"}, {"value", "Command plugin:window|title not allowed by ACL"}};

using FaultWebProcessTest = WebProcessCrashTest;

TEST_F(FaultWebProcessTest, FiftyKillsInARowAreEachFollowedByAWorkingPage) {
  constexpr int kills = 50;
  const auto path = serve_bridge_page(server(), scheme_transport, "fault_bridge_beacon.html",
                                      embedded::e2e_fault_bridge_beacon_page());
  auto first = start_host(E2E_HOST, path, "beacon");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->at("call"), refused_title_call);
  ASSERT_FALSE(error_page_shown());

  std::string last_load = first->at("load");
  int reloads = 0;
  int error_pages = 0;
  int kills_since_recovery = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int kill = 1; kill <= kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ASSERT_GT(kill_web_processes(host().pid()), 0u) << "the host has no web process to kill";
    ++kills_since_recovery;
    ASSERT_TRUE(x11().answers_ping(window(), default_timeout)) << "the main process stopped answering";

    // The page comes back by itself, or the window turns to the error page.
    std::optional<json> back;
    bool error_page = false;
    wait_until(
        [&] {
          back = server().wait_for_report("beacon", 1s);
          if (!back) error_page = error_page_shown();
          return back || error_page;
        },
        default_timeout);
    if (!back && error_page) {
      EXPECT_GE(kills_since_recovery, 2) << "the error page came after a single crash";
      ++error_pages;
      ASSERT_TRUE(x11().answers_ping(window(), default_timeout)) << "the main process stopped answering";
      back = retry_from_error_page();
      kills_since_recovery = 0;
    } else if (back) {
      ++reloads;
    }
    ASSERT_TRUE(back) << "neither the page nor the error page came back";
    EXPECT_EQ(back->at("call"), refused_title_call) << "the bridge did not answer";
    EXPECT_NE(back->at("load"), last_load) << "the page was not loaded again";
    last_load = back->at("load");
    EXPECT_FALSE(error_page_shown()) << "the page came back behind the error page";
  }
  const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);

  EXPECT_EQ(reloads + error_pages, kills);
  EXPECT_GT(error_pages, 0) << "the crashes never came fast enough for the error page";
  expect_window_kept();
  EXPECT_TRUE(x11().answers_ping(window(), default_timeout));
  std::cout << reloads + error_pages << " of " << kills << " kills recovered: " << reloads << " by a reload, "
            << error_pages << " from the error page, in " << took.count() << " s\n";
}

}  // namespace
}  // namespace tovrel::e2e
