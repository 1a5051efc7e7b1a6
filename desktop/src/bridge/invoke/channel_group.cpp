/*
 * Answers a page's request for a queued message: the call's header gives the id, the calling web
 * view's label picks the queue, and the message goes back as JSON or as raw bytes, whichever it
 * was stored as.
 */
#include "bridge/invoke/channel_group.hpp"

#include "bridge/access/command_name.hpp"
#include "bridge/invoke/header_values.hpp"
#include "bridge/invoke/reply.hpp"

namespace tovrel::bridge {

ChannelGroup::ChannelGroup(ChannelDataQueue& queue) : queue_(queue) {}

std::string_view ChannelGroup::name() const { return channel_group_name; }

const std::vector<std::string>& ChannelGroup::commands() const {
  static const std::vector<std::string> commands{"fetch"};
  return commands;
}

bool ChannelGroup::invoke(std::string_view command, const BridgeCall& call, const CallingWebView& webview,
                          const Resolver& resolver) {
  if (command != "fetch") return false;
  const auto header = find_header(call.headers, channel_id_header);
  const auto id = header ? parse_decimal_u32(*header) : std::nullopt;
  if (!id) {
    resolver.resolve(failure_reply("missing channel id header"));
    // True means the call has been answered, if only with a failure; false would make the router
    // resolve it a second time.
    return true;
  }
  // The label is the calling web view's own, so an id queued for another web view is not found
  // here.
  auto message = queue_.take(webview.webview_label, *id);
  if (!message) {
    resolver.resolve(failure_reply("data not found"));
  } else if (auto* json = std::get_if<nlohmann::json>(&*message)) {
    resolver.resolve(json_reply(*json));
  } else {
    resolver.resolve(CallReply::success_raw(std::get<Bytes>(std::move(*message))));
  }
  return true;
}

}  // namespace tovrel::bridge
