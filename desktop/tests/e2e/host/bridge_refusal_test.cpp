// Calls from the remote web application through the page bridge, over either
// transport, against the shipped access list, which grants nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/access/permission_catalog.hpp"
#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

json refusal_of(const std::string& command) {
  return {{"outcome", "rejected"}, {"value", "Command " + command + " not allowed by ACL"}};
}

json rejection(const std::string& message) { return {{"outcome", "rejected"}, {"value", message}}; }

json invoke_call(const std::string& id, const std::string& command, json payload = json::object(),
                 json options = nullptr) {
  json call = {{"id", id}, {"cmd", command}, {"payload", std::move(payload)}};
  if (!options.is_null()) call["options"] = std::move(options);
  return call;
}

class BridgeRefusalTest : public HostTest, public ::testing::WithParamInterface<std::string_view> {
 protected:
  // Makes all `calls` from the remote page over the transport under test and returns
  // how each ended, by call id; checks on the way that they took that transport.
  std::optional<json> make_calls(const json& calls) {
    serve_json(server(), "/calls.json", calls);
    const auto path = serve_bridge_page(server(), GetParam(), "bridge_calls.html", embedded::e2e_bridge_calls_page());
    auto report = start_host(E2E_HOST, path, "calls");
    if (!report) return std::nullopt;

    if (GetParam() == message_transport) {
      // The call that met the failing scheme is sent again by message and answered.
      EXPECT_EQ(report->at("forcedCall"), refusal_of("plugin:window|title"));
      EXPECT_EQ(report->at("ipcFetches"), 0) << "calls still went to the custom scheme after it had failed";
    } else {
      EXPECT_EQ(report->at("ipcFetches"), calls.size()) << "not every call went to the custom scheme";
    }
    return report->at("ends");
  }
};

TEST_P(BridgeRefusalTest, EveryCataloguedCommandIsRefusedWithItsFullName) {
  json calls = json::array();
  for (const auto& group : context::catalog_groups()) {
    for (const auto command : group.commands) {
      const std::string name = "plugin:" + std::string(group.name) + "|" + std::string(command);
      calls.push_back(invoke_call(name, name));
    }
  }
  ASSERT_EQ(calls.size(), 172u) << "the page would not try the whole catalog";

  auto ends = make_calls(calls);
  ASSERT_TRUE(ends);
  std::vector<std::string> wrong;
  for (const auto& call : calls) {
    const std::string name = call.at("id");
    if (ends->value(name, json()) != refusal_of(name))
      wrong.push_back(name + " ended as " + ends->value(name, json()).dump());
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " commands were not refused as expected:\n" << json(wrong).dump(1);
  // Among them plugin:app|exit, which must not have ended the host.
  EXPECT_TRUE(host().running());
}

TEST_P(BridgeRefusalTest, TheGateRefusesEveryNameButTheChannelFetch) {
  const std::string channel_fetch = "plugin:__SHELL_CHANNEL__|fetch";
  struct Case {
    json call;
    json expected;
  };
  const std::vector<Case> cases = {
      {invoke_call("set title", "plugin:window|set_title", {{"title", "x"}}), refusal_of("plugin:window|set_title")},
      // The page's print function is replaced by a call of the print command.
      {{{"id", "print"}, {"print", true}}, refusal_of("plugin:webview|print")},
      {invoke_call("application command", "foo"), refusal_of("foo")},
      // The tray group is catalogued but not registered: the gate answers first.
      {invoke_call("tray command", "plugin:tray|set_tooltip", {{"tooltip", "x"}}),
       refusal_of("plugin:tray|set_tooltip")},
      {invoke_call("unknown group", "plugin:nothing|here"), refusal_of("plugin:nothing|here")},
      {invoke_call("group without command", "plugin:window"), refusal_of("plugin:window")},
      {invoke_call("listen", "plugin:event|listen", {{"event", "x"}, {"target", {{"kind", "Any"}}}, {"handler", 1}}),
       refusal_of("plugin:event|listen")},
      // The channel fetch is never tested, so the channel group itself answers.
      {invoke_call("fetch of an empty queue", channel_fetch, nullptr, {{"headers", {{"Shell-Channel-Id", "0"}}}}),
       rejection("data not found")},
      {invoke_call("fetch of a large id", channel_fetch, nullptr, {{"headers", {{"Shell-Channel-Id", "4294967295"}}}}),
       rejection("data not found")},
      {invoke_call("fetch without id", channel_fetch, nullptr), rejection("missing channel id header")},
      {invoke_call("fetch with a word for id", channel_fetch, nullptr, {{"headers", {{"Shell-Channel-Id", "seven"}}}}),
       rejection("missing channel id header")},
  };
  json calls = json::array();
  for (const auto& one : cases) calls.push_back(one.call);

  auto ends = make_calls(calls);
  ASSERT_TRUE(ends);
  for (const auto& one : cases) {
    const std::string id = one.call.at("id");
    EXPECT_EQ(ends->value(id, json()), one.expected) << "call: " << id;
  }
  // The refused set_title changed nothing.
  EXPECT_EQ(x11().title(window()), "Tovrel Terminal");
}

TEST_P(BridgeRefusalTest, AForgedOriginNeverMakesTheRemotePageLocal) {
  // An application command tells the two apart: a local page's is not tested and
  // ends as not found, a remote page's is refused. Only the local content's origin
  // is local; the page names it, in both spellings of the header, or names none.
  const std::string command = "tovrel_app_command";
  json calls = json::array({invoke_call("no header", command)});
  const std::pair<const char*, const char*> forged[] = {
      {"Origin", "shell://localhost"}, {"origin", "shell://localhost"}, {"Origin", "null"}, {"Origin", ""}};
  for (const auto& [name, value] : forged) {
    calls.push_back(
        invoke_call(std::string(name) + ": " + value, command, json::object(), {{"headers", {{name, value}}}}));
  }

  auto ends = make_calls(calls);
  ASSERT_TRUE(ends);
  for (const auto& call : calls) {
    const std::string id = call.at("id");
    EXPECT_EQ(ends->value(id, json()), refusal_of(command)) << "call: " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, BridgeRefusalTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

}  // namespace
}  // namespace tovrel::e2e
