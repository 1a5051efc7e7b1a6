/*
 * Drives EventGroup through invoke as a page call would, with a real EventBus over a recording web
 * view. Each call collects the replies given to its resolver, and the tests check both the reply
 * and the scripts evaluated in the page. They cover a full listen, emit and unlisten round, page
 * errors returned as failures, and the exact messages for bad arguments.
 */
#include "bridge/events/event_group.hpp"

#include <gtest/gtest.h>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/tests/recording_webviews.hpp"

namespace tovrel::bridge {
namespace {

class EventGroupTest : public ::testing::Test {
 protected:
  EventGroupTest() { registry.add("main", "main"); }

  // Runs one command from the main web view and returns its single answer.
  CallReply call(std::string_view command, nlohmann::json arguments) {
    return call(command, CallBody{std::move(arguments)});
  }
  // Takes the body as it stands, so a test can send raw bytes as well as JSON.
  CallReply call(std::string_view command, CallBody body) {
    BridgeCall bridge_call;
    // The call holds the full prefixed name, while invoke is given the bare command.
    bridge_call.command = "plugin:event|" + std::string(command);
    bridge_call.body = std::move(body);
    bridge_call.window_label = bridge_call.webview_label = "main";
    std::vector<CallReply> answers;
    const Resolver resolver([&](CallReply reply) { answers.push_back(std::move(reply)); });
    EXPECT_TRUE(group.invoke(command, bridge_call, registry.calling("main"), resolver));
    // The replies are read as soon as invoke returns, so a command must answer exactly once before
    // then.
    EXPECT_EQ(answers.size(), 1u) << command;
    return answers.empty() ? CallReply{} : answers.front();
  }

  static void expect_failure(const CallReply& reply, const std::string& message) {
    EXPECT_EQ(reply.kind, CallReply::Kind::Failure);
    // A failure carries its message as a JSON string, so the expected text is quoted and escaped
    // in the same way before comparing.
    EXPECT_EQ(reply.json, nlohmann::json(message).dump());
  }

  // Each member is built from the one before it, so this order must stay.
  testing::RecordingWebViews registry;
  EventBus bus{registry};
  EventGroup group{bus};
};

TEST_F(EventGroupTest, DescribesItself) {
  EXPECT_EQ(group.name(), "event");
  EXPECT_EQ(group.commands(), (std::vector<std::string>{"emit", "emit_to", "listen", "unlisten"}));
  EXPECT_EQ(group.page_script(), event_group_script());
  BridgeCall unknown;
  // For an unknown command invoke must return false and leave the resolver untouched; any reply
  // fails the test.
  const Resolver resolver([](CallReply) { ADD_FAILURE() << "an unknown command must not be answered"; });
  EXPECT_FALSE(group.invoke("listen_all", unknown, registry.calling("main"), resolver));
}

TEST_F(EventGroupTest, ListenEmitAndUnlistenAnswerThePage) {
  const CallReply listened = call("listen", {{"event", "ping"}, {"target", {{"kind", "Any"}}}, {"handler", 99}});
  ASSERT_EQ(listened.kind, CallReply::Kind::JsonSuccess);
  // The id is read from the reply because the counter is shared by the whole process, so its value
  // depends on which listens ran earlier.
  const auto id = nlohmann::json::parse(listened.json).get<std::uint32_t>();
  // The registration script must carry the handler number that the page passed in.
  EXPECT_NE(registry.view("main").evaluated.back().find("handlerId: 99"), std::string::npos);

  registry.view("main").evaluated.clear();
  const CallReply emitted = call("emit", {{"event", "ping"}, {"payload", {1, 2}}});
  EXPECT_EQ(emitted.kind, CallReply::Kind::JsonSuccess);
  EXPECT_EQ(emitted.json, "null");
  ASSERT_EQ(registry.view("main").evaluated.size(), 1u);
  // The braces {1, 2} make a JSON array, which must reach the page as [1,2] followed by the list
  // holding this one id.
  EXPECT_NE(registry.view("main").evaluated[0].find("payload: [1,2]}, [" + std::to_string(id) + "]"),
            std::string::npos);

  registry.view("main").evaluated.clear();
  EXPECT_EQ(call("emit_to", {{"target", {{"kind", "App"}}}, {"event", "ping"}}).json, "null");
  ASSERT_EQ(registry.view("main").evaluated.size(), 1u) << "an Any listener hears every target";
  // This emit_to call gave no payload, and the page receives null in its place.
  EXPECT_NE(registry.view("main").evaluated[0].find("payload: null}"), std::string::npos);

  EXPECT_EQ(call("unlisten", {{"event", "ping"}, {"eventId", id}}).json, "null");
  registry.view("main").evaluated.clear();
  // The emit after unlistening must evaluate nothing.
  call("emit", {{"event", "ping"}});
  EXPECT_TRUE(registry.view("main").evaluated.empty());
}

TEST_F(EventGroupTest, FailedDeliveryBecomesTheCallsFailure) {
  // This listen has to succeed before the failure is set, or the emit would have no listener to
  // deliver to.
  call("listen", {{"event", "ping"}, {"target", {{"kind", "Any"}}}, {"handler", 1}});
  registry.view("main").failure = "TypeError: fn is not a function";
  expect_failure(call("emit", {{"event", "ping"}}), "TypeError: fn is not a function");
  // Here the registration script fails, not a delivery, and the page error is passed on in the
  // same form.
  expect_failure(call("listen", {{"event", "ping"}, {"target", {{"kind", "Any"}}}, {"handler", 2}}),
                 "TypeError: fn is not a function");
}

TEST_F(EventGroupTest, BadArgumentsAreRefusedBeforeAnythingRuns) {
  const nlohmann::json any = {{"kind", "Any"}};
  struct Case {
    const char* command;
    CallBody body;
    const char* message;
  };
  // The names "a b" and "a.b" fail on the space and the dot. For the handler, 4294967296 is one
  // more than the largest unsigned 32-bit value, 4294967295, and counts as an invalid value, as -1
  // does, while 1.5 is an invalid type. Array and raw byte bodies are reported against `event`.
  const Case cases[] = {
      {"listen", nlohmann::json{{"event", "a b"}, {"target", any}, {"handler", 1}},
       "invalid args `event` for command `listen`: Event name must include only alphanumeric characters, `-`, "
       "`/`, `:` and `_`."},
      {"emit", nlohmann::json{{"event", "a.b"}},
       "invalid args `event` for command `emit`: Event name must include only alphanumeric characters, `-`, `/`, "
       "`:` and `_`."},
      {"listen", nlohmann::json{{"target", any}, {"handler", 1}}, "command listen missing required key event"},
      {"listen", nlohmann::json{{"event", "e"}, {"handler", 1}}, "command listen missing required key target"},
      {"listen", nlohmann::json{{"event", "e"}, {"target", any}}, "command listen missing required key handler"},
      {"listen", nlohmann::json{{"event", 5}, {"target", any}, {"handler", 1}},
       "invalid args `event` for command `listen`: invalid type: number, expected a string"},
      {"listen", nlohmann::json{{"event", "e"}, {"target", {{"kind", "Everything"}}}, {"handler", 1}},
       "invalid args `target` for command `listen`: unknown variant `Everything`, expected one of `Any`, "
       "`AnyLabel`, `App`, `Window`, `Webview`, `WebviewWindow`"},
      {"listen", nlohmann::json{{"event", "e"}, {"target", any}, {"handler", -1}},
       "invalid args `handler` for command `listen`: invalid value: -1, expected an unsigned 32-bit integer"},
      {"listen", nlohmann::json{{"event", "e"}, {"target", any}, {"handler", 4294967296}},
       "invalid args `handler` for command `listen`: invalid value: 4294967296, expected an unsigned 32-bit integer"},
      {"listen", nlohmann::json{{"event", "e"}, {"target", any}, {"handler", 1.5}},
       "invalid args `handler` for command `listen`: invalid type: number, expected an unsigned 32-bit integer"},
      {"unlisten", nlohmann::json{{"event", "e"}}, "command unlisten missing required key eventId"},
      {"emit_to", nlohmann::json{{"event", "e"}}, "command emit_to missing required key target"},
      {"emit", nlohmann::json::array({"e"}),
       "invalid args `event` for command `emit`: invalid type: array, expected an object of named arguments"},
      {"emit", Bytes{1, 2, 3}, "invalid args `event` for command `emit`: expected JSON arguments, found raw bytes"},
  };
  for (const auto& c : cases) {
    // Clearing before each case ties any script found afterwards to that case alone.
    registry.view("main").evaluated.clear();
    expect_failure(call(c.command, c.body), c.message);
    EXPECT_TRUE(registry.view("main").evaluated.empty()) << c.message;
  }
}

}  // namespace
}  // namespace tovrel::bridge
