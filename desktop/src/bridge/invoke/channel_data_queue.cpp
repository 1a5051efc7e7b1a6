/*
 * Keeps the waiting messages in one map per web view label, all behind a single mutex that push,
 * take and remove_webview each hold for their whole run. push hands out the id that take later
 * redeems, and remove_webview discards a label's messages together with its id counter.
 */
#include "bridge/invoke/channel_data_queue.hpp"

namespace tovrel::bridge {

std::uint32_t ChannelDataQueue::push(std::string_view webview_label, CallBody message) {
  const std::lock_guard lock(mutex_);
  auto queue = queues_.find(webview_label);
  if (queue == queues_.end()) queue = queues_.emplace(std::string(webview_label), WebViewQueue{}).first;
  WebViewQueue& entry = queue->second;
  std::uint32_t id = entry.next_id;
  // Ids wrap around after 2^32 messages; one still waiting keeps its id.
  while (entry.messages.contains(id)) ++id;
  entry.messages.emplace(id, std::move(message));
  // After id 4294967295 the sum wraps to 0, so the next search starts again from the bottom.
  entry.next_id = id + 1;
  return id;
}

std::optional<CallBody> ChannelDataQueue::take(std::string_view webview_label, std::uint32_t id) {
  const std::lock_guard lock(mutex_);
  const auto queue = queues_.find(webview_label);
  if (queue == queues_.end()) return std::nullopt;
  const auto found = queue->second.messages.find(id);
  if (found == queue->second.messages.end()) return std::nullopt;
  CallBody message = std::move(found->second);
  // Erasing makes the fetch one-time: asking again for this id finds nothing until push reuses it.
  queue->second.messages.erase(found);
  return message;
}

void ChannelDataQueue::remove_webview(std::string_view webview_label) {
  const std::lock_guard lock(mutex_);
  const auto queue = queues_.find(webview_label);
  if (queue != queues_.end()) queues_.erase(queue);
}

}  // namespace tovrel::bridge
