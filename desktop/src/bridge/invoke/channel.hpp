#pragma once

#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "base/result.hpp"
#include "bridge/call.hpp"
#include "bridge/invoke/channel_data_queue.hpp"
#include "bridge/webview_registry.hpp"

namespace tovrel::bridge {

// Messages up to these sizes go to the page inside the script that delivers
// them; larger ones wait in the queue until the page fetches them.
inline constexpr std::size_t inline_json_channel_limit = 8191;
inline constexpr std::size_t inline_raw_channel_limit = 1023;

// Reads a command argument that names a channel: "__CHANNEL__:" and the
// decimal callback id, an optional leading "+" accepted. Gives the callback
// id or the argument failure for the page.
Result<std::uint32_t> parse_channel_id(const nlohmann::json& value);

// A stream of messages from the host to one page callback. Sending takes
// each message's index from an atomic counter, so sends from several threads
// get distinct indexes. Destroying the channel tells the page it ended and
// how many messages it carried; share one channel through a shared_ptr when
// several owners send on it.
class Channel {
 public:
  // The registry and the queue must outlive the channel.
  Channel(std::uint32_t callback_id, std::string webview_label, const WebViewRegistry& webviews,
          ChannelDataQueue& queue);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  std::uint32_t callback_id() const { return callback_id_; }

  // Delivers one message; a message for a web view that is gone is dropped.
  void send(CallBody message);

 private:
  std::string delivery_script(CallBody message, std::uint64_t index) const;

  std::uint32_t callback_id_;
  std::string webview_label_;
  const WebViewRegistry& webviews_;
  ChannelDataQueue& queue_;
  std::atomic<std::uint64_t> sent_{0};
};

}  // namespace tovrel::bridge
