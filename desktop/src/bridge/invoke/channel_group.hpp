#pragma once

#include <string_view>

#include "bridge/command_group.hpp"
#include "bridge/invoke/channel_data_queue.hpp"

namespace tovrel::bridge {

// The request header a channel call names its message by.
inline constexpr std::string_view channel_id_header = "Shell-Channel-Id";

// The channel group: its one command, fetch, hands a page the queued channel
// message named by the call's Shell-Channel-Id header, once.
class ChannelGroup final : public CommandGroup {
 public:
  // The queue must outlive the group.
  explicit ChannelGroup(ChannelDataQueue& queue);

  std::string_view name() const override;
  const std::vector<std::string>& commands() const override;
  bool invoke(std::string_view command, const BridgeCall& call, const CallingWebView& webview,
              const Resolver& resolver) override;

 private:
  ChannelDataQueue& queue_;
};

}  // namespace tovrel::bridge
