// Call arguments that JSON readers trip over settle the same way over both
// transports, and JSON texts that once ended the host leave it answering.
#include <gtest/gtest.h>

#include <map>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class BridgePayloadEdgesTest : public HostTest {
 protected:
  json edges_over(std::string_view transport) {
    const auto path =
        serve_bridge_page(server(), transport, "bridge_payload_edges.html", embedded::e2e_bridge_payload_edges_page());
    const auto report = start_host(E2E_HOST, path, "edges");
    return report ? *report : json();
  }
};

TEST_F(BridgePayloadEdgesTest, SettleAlikeOverBothTransports) {
  const json over_scheme = edges_over(scheme_transport);
  ASSERT_FALSE(over_scheme.is_null());
  host().stop();
  const json over_message = edges_over(message_transport);
  ASSERT_FALSE(over_message.is_null());
  // Six calls and the one made by hand, which is all the message page sends so.
  EXPECT_EQ(over_scheme.at("ipcFetches"), 7);
  EXPECT_EQ(over_message.at("ipcFetches"), 1);

  const json& calls = over_scheme.at("calls");
  EXPECT_EQ(calls, over_message.at("calls")) << "the transports disagree";
  for (const char* refused : {"loneHigh", "loneLowInAnObject"}) {
    EXPECT_EQ(calls.at(refused).at("outcome"), "rejected") << refused;
    EXPECT_NE(calls.at(refused).at("value").get<std::string>().find("surrogate"), std::string::npos) << refused;
  }
  EXPECT_EQ(calls.at("deep"),
            json({{"outcome", "rejected"}, {"value", "JSON nested deeper than 1024 levels is refused"}}));
  const auto refusal = [](std::string_view command) {
    return json({{"outcome", "rejected"}, {"value", "Command " + std::string(command) + " not allowed by ACL"}});
  };
  EXPECT_EQ(calls.at("deepButAllowed"), refusal("plugin:window|set_title"));
  EXPECT_EQ(calls.at("loneInTheCommand"), refusal("plugin:window|set_t\xef\xbf\xbditle"));
  for (const json* report : {&over_scheme, &over_message}) {
    EXPECT_EQ(report->at("after"), refusal("plugin:window|title")) << "the host stopped answering";
  }
}

}  // namespace
}  // namespace tovrel::e2e
