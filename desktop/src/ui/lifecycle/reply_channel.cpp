#include "ui/lifecycle/reply_channel.hpp"

namespace tovrel::ui {

enum class ChannelState { Open, Prevented, Read };

struct PreventReply::State {
  std::atomic<ChannelState> value{ChannelState::Open};
};

PreventReply::PreventReply(std::shared_ptr<State> state) : state_(std::move(state)) {}

void PreventReply::prevent() const {
  auto expected = ChannelState::Open;
  state_->value.compare_exchange_strong(expected, ChannelState::Prevented);
}

ReplyReceiver::ReplyReceiver(std::shared_ptr<PreventReply::State> state) : state_(std::move(state)) {}

bool ReplyReceiver::read_prevented() const {
  auto seen = ChannelState::Open;
  // A prevented channel stays Prevented, which both answers later reads and
  // refuses further replies; an open one is closed by this read.
  state_->value.compare_exchange_strong(seen, ChannelState::Read);
  return seen == ChannelState::Prevented;
}

ReplyChannel make_reply_channel() {
  auto state = std::make_shared<PreventReply::State>();
  return ReplyChannel{PreventReply(state), ReplyReceiver(state)};
}

}  // namespace tovrel::ui
