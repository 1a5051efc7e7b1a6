/*
 * Checks how crash recovery chooses between reloading and the error page. The tests pass in their
 * own time points, so hours can go by without waiting. They cover the growing delays, the stop
 * after the allowed reloads, and what does or does not start the count again.
 */
#include "ui/shell/crash_recovery.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

using Action = CrashRecovery::Decision::Action;
using namespace std::chrono_literals;

TEST(CrashRecovery, BacksOffThenStopsAtTheErrorPage) {
  CrashRecovery recovery;
  auto now = CrashRecovery::Clock::now();
  std::uint32_t previous_delay = 0;
  for (std::uint32_t crash = 1; crash <= CrashRecovery::max_reloads_in_a_row; ++crash) {
    const auto decision = recovery.did_terminate(now);
    EXPECT_EQ(decision.action, Action::Reload) << crash;
    if (crash == 1) {
      EXPECT_EQ(decision.delay_ms, 0u) << "the first crash reloads at once";
    } else if (crash > 2) {
      // The second crash is left out because its delay is not compared with the first one's zero;
      // from the third on, each delay must exceed the one before.
      EXPECT_GT(decision.delay_ms, previous_delay) << crash;
    }
    previous_delay = decision.delay_ms;
    // The load finishes 10 ms after the crash and the next crash comes at 1 s, so the page was up
    // for 990 ms. That is too short to clear the count.
    recovery.did_finish_load(now + 10ms);
    now += 1s;
  }
  EXPECT_EQ(recovery.did_terminate(now).action, Action::ShowErrorPage);
  EXPECT_EQ(recovery.did_terminate(now).action, Action::ShowErrorPage) << "stays stopped until a retry";
  recovery.reset();
  EXPECT_EQ(recovery.did_terminate(now).action, Action::Reload);
}

TEST(CrashRecovery, ALoadThatStaysUpStartsTheCountAfresh) {
  CrashRecovery recovery;
  auto now = CrashRecovery::Clock::now();
  for (std::uint32_t crash = 0; crash < CrashRecovery::max_reloads_in_a_row; ++crash) recovery.did_terminate(now);
  recovery.did_finish_load(now);
  // One second past the stable period, measured from the finished load, so this crash counts as
  // the first again and its delay is 0.
  const auto decision = recovery.did_terminate(now + CrashRecovery::stable_after + 1s);
  EXPECT_EQ(decision.action, Action::Reload);
  EXPECT_EQ(decision.delay_ms, 0u);
}

TEST(CrashRecovery, CrashesBeforeAnyLoadFinishesKeepCounting) {
  CrashRecovery recovery;
  const auto now = CrashRecovery::Clock::now();
  for (std::uint32_t crash = 0; crash < CrashRecovery::max_reloads_in_a_row; ++crash) recovery.did_terminate(now);
  // An hour passes but no load finished, so time alone must not clear the count.
  EXPECT_EQ(recovery.did_terminate(now + 1h).action, Action::ShowErrorPage);
}

}  // namespace
}  // namespace tovrel::ui
