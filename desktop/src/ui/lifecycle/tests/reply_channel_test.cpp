/*
 * Checks the reply channel from both ends without a loop: a prevent counts if it comes before the
 * first read, through the original or a copy, and that read fixes the answer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "ui/lifecycle/reply_channel.hpp"

namespace tovrel::ui {
namespace {

TEST(ReplyChannel, OnlyAPreventSentBeforeTheReadCounts) {
  struct Case {
    std::string name;
    void (*before_read)(const PreventReply&);
    bool prevented;
  };
  const Case cases[] = {
      {"no reply lets it go ahead", [](const PreventReply&) {}, false},
      {"a prevent holds it back", [](const PreventReply& reply) { reply.prevent(); }, true},
      {"a second prevent changes nothing",
       [](const PreventReply& reply) {
         reply.prevent();
         reply.prevent();
       },
       true},
      {"a prevent through a copy counts", [](const PreventReply& reply) { PreventReply(reply).prevent(); }, true},
  };
  for (const auto& c : cases) {
    auto channel = make_reply_channel();
    c.before_read(channel.reply);
    EXPECT_EQ(channel.receiver.read_prevented(), c.prevented) << c.name;
    // The first read either closes an open channel or leaves a prevented one as it is, so a second
    // read repeats the answer.
    EXPECT_EQ(channel.receiver.read_prevented(), c.prevented) << c.name << ", read again";
  }
}

TEST(ReplyChannel, APreventAfterTheReadIsTooLate) {
  auto channel = make_reply_channel();
  const PreventReply kept = channel.reply;
  EXPECT_FALSE(channel.receiver.read_prevented());
  kept.prevent();
  EXPECT_FALSE(channel.receiver.read_prevented());
}

TEST(ReplyChannel, ADroppedReplyLetsItGoAhead) {
  auto channel = make_reply_channel();
  { const PreventReply dropped = std::move(channel.reply); }
  // The receiver shares ownership of the state, so it can still read after the reply is gone.
  EXPECT_FALSE(channel.receiver.read_prevented());
}

}  // namespace
}  // namespace tovrel::ui
