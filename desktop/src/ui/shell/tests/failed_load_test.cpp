/*
 * Drives the state kept for a failed page load through failures, commits, tries and network
 * changes. A failure that deserves a page yields a delay and a token, and the tests ask is_due
 * with that token whether the scheduled try may still run. Later failures, commits and tries
 * started early must each make an older token stale.
 */
#include "ui/shell/failed_load.hpp"

#include <gtest/gtest.h>

#include "ui/shell/host_pages.hpp"

namespace tovrel::ui {
namespace {

using platform::LoadFailure;
using platform::LoadFailureKind;
using NetworkStep = FailedLoad::NetworkStep;

// Shared by the tests as a typical network failure; the table below reuses its address with other
// kinds.
const LoadFailure refused{"https://terminal.tovrel.com/", LoadFailureKind::NotAnswering, "Connection refused"};

TEST(FailedLoad, OnlyFailuresOfTheNetworkGetThePage) {
  struct Case {
    const char* reason;
    LoadFailure failure;
    bool page_due;
  };
  // The last row has the same kind as the third, Other, and differs only in its address, so it
  // shows that the host's own page is recognised by address.
  const Case cases[] = {
      {"a refused connection", refused, true},
      {"an untrusted certificate", {refused.uri, LoadFailureKind::UntrustedCertificate, ""}, true},
      {"a failure the host cannot tell apart", {refused.uri, LoadFailureKind::Other, ""}, true},
      {"a load stopped on purpose", {refused.uri, LoadFailureKind::Stopped, ""}, false},
      {"the host's own page", {std::string(host_page_address), LoadFailureKind::Other, ""}, false},
  };
  for (const auto& c : cases) {
    FailedLoad failed;
    EXPECT_EQ(failed.did_fail(c.failure).has_value(), c.page_due) << c.reason;
    // The stored failure must agree with the returned schedule: a load that gets no page leaves
    // nothing behind.
    EXPECT_EQ(failed.failure().has_value(), c.page_due) << c.reason;
  }
}

TEST(FailedLoad, EachFailureInARowWaitsLongerAndOnlyTheLatestTryCounts) {
  FailedLoad failed;
  const auto first = failed.did_fail(refused);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->delay_ms, LoadRetry::delays_ms[0]);
  // The first try fails; the host page's own commit is no answer from the server.
  failed.did_start_try();
  // If this commit ended the failure, the next one would wait delays_ms[0] again instead of
  // delays_ms[1].
  failed.did_commit(host_page_address);
  const auto second = failed.did_fail(refused);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->delay_ms, LoadRetry::delays_ms[1]);
  EXPECT_FALSE(failed.is_due(first->token)) << "an overtaken try would load twice";
  EXPECT_TRUE(failed.is_due(second->token));
}

TEST(FailedLoad, ALoadThatCommitsEndsTheFailureAndItsScheduledTry) {
  FailedLoad failed;
  const auto scheduled = failed.did_fail(refused);
  ASSERT_TRUE(scheduled);
  // Unlike the host page's address, the failed address itself committing means the server
  // answered.
  failed.did_commit(refused.uri);
  EXPECT_FALSE(failed.failure());
  EXPECT_FALSE(failed.is_due(scheduled->token));
  const auto next = failed.did_fail(refused);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->delay_ms, LoadRetry::delays_ms[0]) << "a new failure starts the schedule again";
}

TEST(FailedLoad, TheNetworkComingBackTriesAtOnceInsteadOfTheScheduledTry) {
  FailedLoad failed;
  // Nothing is to be done, but the report is remembered: network_available() is false below
  // without a second one.
  EXPECT_EQ(failed.did_change_network(false), NetworkStep::Nothing) << "nothing waits yet";
  const auto scheduled = failed.did_fail(refused);
  ASSERT_TRUE(scheduled);
  EXPECT_FALSE(failed.network_available());
  EXPECT_EQ(failed.did_change_network(false), NetworkStep::Nothing) << "a repeated report";
  EXPECT_EQ(failed.did_change_network(true), NetworkStep::TryNow);
  failed.did_start_try();
  // Starting a try by hand uses up the pending token, so the timer still running for it finds
  // nothing due.
  EXPECT_FALSE(failed.is_due(scheduled->token)) << "the try it replaced must not run too";
  // The failure is still open here, as no load has committed; only the change from offline to
  // online calls for a try.
  EXPECT_EQ(failed.did_change_network(true), NetworkStep::Nothing) << "a repeated report";
}

TEST(FailedLoad, ThePageSaysOfflineWhenTheNetworkGoesAwayWhileItShows) {
  FailedLoad failed;
  ASSERT_TRUE(failed.did_fail(refused));
  // The network starts out as available, so this first report is a change and the page on show has
  // to be redrawn.
  EXPECT_EQ(failed.did_change_network(false), NetworkStep::ShowOffline);
  EXPECT_EQ(failed.did_change_network(false), NetworkStep::Nothing);
  // A fresh object with no failure shows that the same change asks for nothing without a page.
  FailedLoad loaded;
  EXPECT_EQ(loaded.did_change_network(false), NetworkStep::Nothing) << "no page shows";
}

}  // namespace
}  // namespace tovrel::ui
