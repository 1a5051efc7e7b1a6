/*
 * Checks the path a channel message takes to a page. Small messages are written into the callback
 * script itself; large ones wait in the ChannelDataQueue under a number, and the script makes the
 * page fetch them through ChannelGroup. The tests follow that path from reading a channel ID,
 * through sending, to the queue and the fetch command. A Channel sends its end marker when it is
 * destroyed, so two tests give it a scope of its own before they look at the scripts.
 */
#include "bridge/invoke/channel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bridge/invoke/channel_group.hpp"
#include "bridge/tests/recording_webviews.hpp"

namespace tovrel::bridge {
namespace {

using nlohmann::json;

// A JSON string value whose text is exactly `size` bytes long, quotes included.
json json_of_size(std::size_t size) { return json(std::string(size - 2, 'x')); }

// A leading plus is accepted and a minus is not. 4294967295 is the largest ID that fits in 32
// bits, and one more is an error rather than wrapping to 0. A value that is not a string is quoted
// back as JSON.
TEST(ChannelId, ReadsTheChannelFormat) {
  const struct {
    json value;
    Result<std::uint32_t> expected;
  } cases[] = {
      {"__CHANNEL__:42", 42U},
      {"__CHANNEL__:+7", 7U},
      {"__CHANNEL__:4294967295", 4294967295U},
      {5, Error{"invalid channel value `5`, expected a string in the `__CHANNEL__:ID` format"}},
      {json{{"id", 1}}, Error{R"(invalid channel value `{"id":1}`, expected a string in the `__CHANNEL__:ID` format)"}},
      {"channel:1", Error{"invalid channel string"}},
      {"__CHANNEL__:", Error{"invalid channel ID"}},
      {"__CHANNEL__:x1", Error{"invalid channel ID"}},
      {"__CHANNEL__:-1", Error{"invalid channel ID"}},
      {"__CHANNEL__:4294967296", Error{"invalid channel ID"}},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(parse_channel_id(value), expected) << value.dump();
}

class ChannelFixture : public ::testing::Test {
 protected:
  ChannelFixture() { webviews_.add("main", "main"); }

  std::vector<std::string> scripts() const { return webviews_.evaluated("main"); }

  testing::RecordingWebViews webviews_;
  ChannelDataQueue queue_;
};

TEST_F(ChannelFixture, InlinesSmallMessagesAndQueuesLargeOnes) {
  // Both limits are exclusive: 8192 bytes of JSON text, counting the quotes, and 1024 raw bytes
  // already go to the queue.
  const struct {
    CallBody message;
    bool inlined;
    std::string why;
  } cases[] = {
      {json_of_size(8191), true, "JSON of 8191 bytes"},
      {json_of_size(8192), false, "JSON of 8192 bytes"},
      {Bytes(1023, 7), true, "1023 raw bytes"},
      {Bytes(1024, 7), false, "1024 raw bytes"},
  };
  // The number the next queued message should get. Inlined messages use none, so the two queued
  // cases get 0 and 1.
  std::uint32_t next_queue_id = 0;
  for (const auto& [message, inlined, why] : cases) {
    SCOPED_TRACE(why);
    const std::size_t before = scripts().size();
    {
      Channel channel(9, "main", webviews_, queue_);
      channel.send(message);
    }
    const std::vector<std::string> evaluated = scripts();
    ASSERT_EQ(evaluated.size(), before + 2);  // the message, then the end marker
    const std::string& script = evaluated[before];
    if (inlined) {
      const bool raw = std::holds_alternative<Bytes>(message);
      const std::string start = std::string("window.__SHELL_INTERNALS__.runCallback(9, {message: ") +
                                (raw ? "new Uint8Array([7,7," : "\"xxx");
      EXPECT_TRUE(script.starts_with(start)) << script.substr(0, 80);
      EXPECT_TRUE(script.ends_with(raw ? "]).buffer, index: 0})" : "\", index: 0})"));
      // An inlined message must not be left in the queue as well, where no page would fetch it.
      EXPECT_FALSE(queue_.take("main", next_queue_id).has_value());
    } else {
      EXPECT_NE(script.find("plugin:__SHELL_CHANNEL__|fetch"), std::string::npos) << script;
      EXPECT_NE(script.find("Shell-Channel-Id"), std::string::npos) << script;
      EXPECT_NE(script.find("runCallback(9, {"), std::string::npos) << script;
      EXPECT_EQ(queue_.take("main", next_queue_id), message);
      ++next_queue_id;
    }
  }
}

TEST_F(ChannelFixture, CountsMessagesFromZeroAndEndsWithTheCount) {
  {
    // Leaving this scope sends the end marker, whose index 3 is the number of messages sent, one
    // past the last index.
    Channel channel(3, "main", webviews_, queue_);
    for (int i = 0; i < 3; ++i) channel.send(json(i));
  }
  const std::vector<std::string> expected{
      "window.__SHELL_INTERNALS__.runCallback(3, {message: 0, index: 0})",
      "window.__SHELL_INTERNALS__.runCallback(3, {message: 1, index: 1})",
      "window.__SHELL_INTERNALS__.runCallback(3, {message: 2, index: 2})",
      "window.__SHELL_INTERNALS__.runCallback(3, {end: true, index: 3})",
  };
  EXPECT_EQ(scripts(), expected);
}

TEST_F(ChannelFixture, DropsMessagesForAWebViewThatIsGone) {
  Channel channel(3, "gone", webviews_, queue_);
  // 5000 raw bytes are over the inline limit, so this message would be queued if the web view
  // existed; queued data nobody can fetch would only pile up.
  channel.send(Bytes(5000, 1));
  EXPECT_FALSE(queue_.take("gone", 0).has_value());
  EXPECT_TRUE(scripts().empty());
}

TEST(ChannelDataQueue, NumbersPerWebViewAndHandsOutOnce) {
  ChannelDataQueue queue;
  EXPECT_EQ(queue.push("a", json(1)), 0U);
  EXPECT_EQ(queue.push("a", json(2)), 1U);
  EXPECT_EQ(queue.push("b", json(3)), 0U);
  EXPECT_EQ(queue.take("a", 1), CallBody(json(2)));
  // Messages may be taken out of order, but each just once, and a number that was taken is not
  // given out again: the next push for this web view gets 2.
  EXPECT_FALSE(queue.take("a", 1).has_value());
  EXPECT_FALSE(queue.take("b", 1).has_value());
  EXPECT_EQ(queue.push("a", json(4)), 2U);
  queue.remove_webview("a");
  EXPECT_FALSE(queue.take("a", 0).has_value());
  EXPECT_EQ(queue.take("b", 0), CallBody(json(3)));
}

TEST(ChannelGroup, FetchesQueuedMessagesOfTheCallingWebView) {
  ChannelDataQueue queue;
  ChannelGroup group(queue);
  queue.push("main", json{{"big", true}});
  queue.push("main", Bytes{1, 2, 3});
  queue.push("other", json(5));

  const auto fetch = [&group](std::optional<std::string> id, const std::string& webview) {
    BridgeCall call;
    if (id) call.headers.push_back({"Shell-Channel-Id", *id});
    std::optional<CallReply> answer;
    // The answer is written to a local, so the resolver must be called before invoke returns.
    const Resolver resolver([&answer](CallReply reply) { answer = std::move(reply); });
    EXPECT_TRUE(group.invoke("fetch", call, {"main", webview, {}}, resolver));
    return answer;
  };

  const auto json_answer = fetch("0", "main");
  ASSERT_TRUE(json_answer);
  EXPECT_EQ(json_answer->kind, CallReply::Kind::JsonSuccess);
  EXPECT_EQ(json_answer->json, R"({"big":true})");

  const auto raw_answer = fetch("+1", "main");
  ASSERT_TRUE(raw_answer);
  EXPECT_EQ(raw_answer->kind, CallReply::Kind::RawSuccess);
  EXPECT_EQ(raw_answer->raw, (Bytes{1, 2, 3}));

  // Message 0 of main was taken by the first fetch, so asking again fails. A header that is no
  // number is reported just like a missing one.
  const struct {
    std::optional<std::string> id;
    std::string webview;
    std::string failure;
  } failures[] = {
      {"0", "main", R"("data not found")"},
      {"0", "third", R"("data not found")"},
      {std::nullopt, "main", R"("missing channel id header")"},
      {"zero", "main", R"("missing channel id header")"},
  };
  for (const auto& [id, webview, failure] : failures) {
    const auto answer = fetch(id, webview);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, CallReply::Kind::Failure);
    EXPECT_EQ(answer->json, failure);
  }
  EXPECT_EQ(queue.take("other", 0), CallBody(json(5)));

  // For a command it does not know, the group returns false and leaves the resolver alone, so that
  // the caller can answer.
  BridgeCall call;
  const Resolver unused([](CallReply) { ADD_FAILURE() << "an unknown command was answered"; });
  EXPECT_FALSE(group.invoke("list", call, {"main", "main", {}}, unused));
}

}  // namespace
}  // namespace tovrel::bridge
