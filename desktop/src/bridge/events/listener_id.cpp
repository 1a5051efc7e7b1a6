/*
 * Hands out listener ids from an atomic counter shared by all threads.
 */
#include "bridge/events/listener_id.hpp"

#include <atomic>

namespace tovrel::bridge {

std::uint32_t next_listener_id() {
  static std::atomic<std::uint32_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace tovrel::bridge
