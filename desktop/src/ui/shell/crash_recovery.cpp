#include "ui/shell/crash_recovery.hpp"

namespace tovrel::ui {

CrashRecovery::Decision CrashRecovery::did_terminate(Clock::time_point now) {
  if (last_finished_load_ != Clock::time_point{} && now - last_finished_load_ >= stable_after) failures_in_a_row_ = 0;
  last_finished_load_ = {};
  ++failures_in_a_row_;
  if (failures_in_a_row_ > max_reloads_in_a_row) return {Decision::Action::ShowErrorPage, 0};
  // The first crash reloads at once, as the user expects; repeats back off.
  const std::uint32_t delay = failures_in_a_row_ == 1 ? 0 : first_delay_ms << (failures_in_a_row_ - 2);
  return {Decision::Action::Reload, delay};
}

}  // namespace tovrel::ui
