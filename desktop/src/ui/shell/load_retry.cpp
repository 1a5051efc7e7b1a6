/*
 * Walks a fixed table of waits by the count of failures in a row.
 */
#include "ui/shell/load_retry.hpp"

#include <algorithm>

namespace tovrel::ui {

std::uint32_t LoadRetry::did_fail() {
  // Capped at the last entry: the seventh failure finds a count of 6, takes step 5 and waits 30000
  // ms.
  const auto step = std::min<std::size_t>(failures_in_a_row_, delays_ms.size() - 1);
  ++failures_in_a_row_;
  return delays_ms[step];
}

bool LoadRetry::did_change_network(bool available) {
  const bool came_back = available && !network_available_;
  network_available_ = available;
  return came_back && failures_in_a_row_ > 0;
}

}  // namespace tovrel::ui
