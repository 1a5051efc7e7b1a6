/*
 * Checks the schedule that spaces out new tries of a failed page load, and the rule for trying
 * early when the network returns. A failure gives the delay in milliseconds before the next try, a
 * finished load puts the schedule back to its start, and a network report answers whether to try
 * at once. Each answer depends on the calls before it, so every case drives a fresh LoadRetry.
 */
#include "ui/shell/load_retry.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tovrel::ui {
namespace {

TEST(LoadRetry, WaitsLongerAfterEachFailureUpToTheLongestDelay) {
  LoadRetry retry;
  std::vector<std::uint32_t> delays;
  // The delay doubles up to 16000; the sixth failure would give 32000, which is over the limit, so
  // it and the later ones get 30000.
  for (int failure = 0; failure < 9; ++failure) delays.push_back(retry.did_fail());
  EXPECT_EQ(delays, (std::vector<std::uint32_t>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000}));
}

TEST(LoadRetry, ALoadStartsTheScheduleAgain) {
  LoadRetry retry;
  for (int failure = 0; failure < 7; ++failure) retry.did_fail();
  retry.did_load();
  EXPECT_EQ(retry.did_fail(), LoadRetry::delays_ms.front());
}

TEST(LoadRetry, TriesAtOnceOnlyWhenTheNetworkComesBackToAWaitingLoad) {
  struct Case {
    const char* reason;
    bool failed_before;
    std::vector<bool> reports;  // the monitor's reports in order; the last is judged
    bool retry_now;
  };
  const Case cases[] = {
      {"the network came back to a failed load", true, {false, true}, true},
      {"a repeated report that it is up is no return", true, {true, true}, false},
      {"the network going away is no reason to try", true, {true, false}, false},
      {"nothing failed, so nothing waits", false, {false, true}, false},
      {"a return after a repeated report that it is down", true, {false, false, true}, true},
  };
  for (const auto& c : cases) {
    LoadRetry retry;
    if (c.failed_before) retry.did_fail();
    bool retry_now = false;
    // Earlier reports only set the state the last one is compared with; their answers are
    // overwritten.
    for (const bool available : c.reports) retry_now = retry.did_change_network(available);
    EXPECT_EQ(retry_now, c.retry_now) << c.reason;
    EXPECT_EQ(retry.network_available(), c.reports.back()) << c.reason;
  }
}

TEST(LoadRetry, AReturnOfTheNetworkIsNoRetryOnceThePageLoaded) {
  LoadRetry retry;
  retry.did_fail();
  retry.did_change_network(false);
  retry.did_load();
  EXPECT_FALSE(retry.did_change_network(true));
}

}  // namespace
}  // namespace tovrel::ui
