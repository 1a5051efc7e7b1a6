/*
 * Numbers menu elements from one atomic counter; relaxed order suffices because only uniqueness
 * matters.
 */
#include "ui/menu/menu_model.hpp"

#include <atomic>

namespace tovrel::ui {

std::string next_menu_id() {
  static std::atomic<std::uint64_t> counter{0};
  return std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace tovrel::ui
