#pragma once

#include <chrono>
#include <cstdint>

namespace tovrel::ui {

// Decides what to do when a web view's content process ends. A page whose
// process dies at once would otherwise be reloaded several times a second for
// ever; reloads back off, and after a few failures in a row the host stops at
// its own error page until the user asks to retry.
class CrashRecovery {
 public:
  using Clock = std::chrono::steady_clock;

  struct Decision {
    enum class Action { Reload, ShowErrorPage };
    Action action = Action::Reload;
    std::uint32_t delay_ms = 0;
  };

  static constexpr std::uint32_t max_reloads_in_a_row = 4;
  static constexpr std::uint32_t first_delay_ms = 250;
  // A page that stayed up this long after loading counts as recovered.
  static constexpr std::chrono::seconds stable_after{10};

  Decision did_terminate(Clock::time_point now);
  void did_finish_load(Clock::time_point now) { last_finished_load_ = now; }
  // The user asked to try again from the error page.
  void reset() { failures_in_a_row_ = 0; }

 private:
  std::uint32_t failures_in_a_row_ = 0;
  Clock::time_point last_finished_load_{};
};

}  // namespace tovrel::ui
