#pragma once

#include <array>
#include <cstdint>

namespace tovrel::ui {

// When a page that could not be loaded is tried again. A server that is down
// for a moment comes back at the next try; one that stays down is asked less
// and less often, never more than a try per longest delay apart. A network
// that comes back is tried at once, since that is when a try is most likely
// to work.
class LoadRetry {
 public:
  // The waits before the first, second, ... try; every later try waits the last.
  static constexpr std::array<std::uint32_t, 6> delays_ms{1000, 2000, 4000, 8000, 16000, 30000};
  static constexpr std::uint32_t longest_delay_ms = delays_ms.back();

  // A load failed; returns how long to wait before the next try.
  std::uint32_t did_fail();
  // A page loaded: a later failure starts the schedule again from the top.
  void did_load() { failures_in_a_row_ = 0; }
  // The system's word on the network. True when a failed load should be tried
  // now: the network came back while one was waiting.
  bool did_change_network(bool available);
  bool network_available() const { return network_available_; }

 private:
  std::uint32_t failures_in_a_row_ = 0;
  bool network_available_ = true;
};

}  // namespace tovrel::ui
