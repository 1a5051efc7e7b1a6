#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/call.hpp"

namespace tovrel::bridge {

// Channel messages too large to hand to a page inline, waiting for the page
// to fetch them, per web view. Thread-safe.
class ChannelDataQueue {
 public:
  // Stores a message under the web view's next free id and returns the id.
  // Ids count up from 0 per web view, skipping ids still waiting.
  std::uint32_t push(std::string_view webview_label, CallBody message);
  // Removes and returns the message, if the web view has one under that id.
  std::optional<CallBody> take(std::string_view webview_label, std::uint32_t id);
  // Drops every message of a web view that is gone.
  void remove_webview(std::string_view webview_label);

 private:
  struct WebViewQueue {
    std::uint32_t next_id = 0;
    std::map<std::uint32_t, CallBody> messages;
  };

  std::mutex mutex_;
  std::map<std::string, WebViewQueue, std::less<>> queues_;
};

}  // namespace tovrel::bridge
