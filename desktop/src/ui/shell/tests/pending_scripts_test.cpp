/*
 * Checks that scripts are held back until the first navigation commits and then run in the order
 * they came. The test's own runner records each script and reports success, which shows that a
 * held script keeps its callback.
 */
#include "ui/shell/pending_scripts.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

TEST(PendingScripts, HoldsScriptsUntilTheFirstCommitThenRunsThemInOrder) {
  std::vector<std::string> ran;
  PendingScripts scripts([&](const std::string& script, bridge::EvaluationDone done) {
    ran.push_back(script);
    // The last script comes without a callback, so it has to be tested before the call.
    if (done) done(Result<void>{});
  });
  int answered = 0;
  scripts.evaluate("one", [&](Result<void>) { ++answered; });
  scripts.evaluate("two", [&](Result<void>) { ++answered; });
  EXPECT_TRUE(ran.empty());
  scripts.did_commit_first_navigation();
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(answered, 2);
  scripts.evaluate("three", {});
  EXPECT_EQ(ran.back(), "three") << "after the commit scripts run at once";
  scripts.did_commit_first_navigation();
  EXPECT_EQ(ran.size(), 3u) << "a later commit runs nothing again";
}

}  // namespace
}  // namespace tovrel::ui
