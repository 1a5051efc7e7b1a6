// A remote page that, after the bridge scripts ran, replaces every global and
// prototype they could hand the invoke key to, then tries every string it
// caught as the key, from itself and from iframes of its own origin and of
// another, over both transports.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class BridgeHostilePageTest : public HostTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(BridgeHostilePageTest, NeverSeesTheKeyAndStillGetsEveryRefusal) {
  server().serve("/bridge_key_trial.html", html_page(embedded::e2e_bridge_key_trial_page()));
  serve_script(server(), "/hostile_page.js", embedded::e2e_bridge_hostile_script());
  serve_sealed_page_scripts(server());
  const auto path = serve_bridge_page(server(), GetParam(), "bridge_hostile.html", embedded::e2e_bridge_hostile_page());
  const auto report = start_host(E2E_HOST, path, "hostile", {});
  ASSERT_TRUE(report);

  const auto refusal = [](std::string_view command) {
    return json({{"outcome", "rejected"}, {"value", "Command " + std::string(command) + " not allowed by ACL"}});
  };
  EXPECT_EQ(report->at("calls"), json({{"setTitle", refusal("plugin:window|set_title")},
                                       {"title", refusal("plugin:window|title")},
                                       {"raw", refusal("plugin:window|set_title")}}));
  EXPECT_EQ(report->at("ipcFetches"), GetParam() == scheme_transport ? 3 : 0);
  EXPECT_GT(report->at("caughtValues").get<int>(), 0) << "the page's replacements caught nothing at all";
  EXPECT_GT(report->at("candidates").get<int>(), 0);
  EXPECT_EQ(report->at("answered"), json::array()) << "the page found the key";
  EXPECT_EQ(report->at("globals").at("__SHELL_INTERNALS__"), "object");

  for (const char* frame : {"trial-same", "trial-cross"}) {
    const auto trial = expect_report(frame);
    ASSERT_TRUE(trial) << frame;
    EXPECT_EQ(trial->at("tried"), report->at("candidates")) << frame;
    EXPECT_EQ(trial->at("answered"), json::array()) << frame << " got an answer it could read";
    EXPECT_EQ(trial->at("globals"), json::array()) << frame << " got bridge globals";
    EXPECT_EQ(trial->at("last"), "500 Shell-Callback header value must be a numeric string") << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, BridgeHostilePageTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

}  // namespace
}  // namespace tovrel::e2e
