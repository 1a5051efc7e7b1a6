#include "ui/shell/pending_scripts.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

TEST(PendingScripts, HoldsScriptsUntilTheFirstCommitThenRunsThemInOrder) {
  std::vector<std::string> ran;
  PendingScripts scripts([&](const std::string& script, std::function<void(std::optional<std::string>)> done) {
    ran.push_back(script);
    if (done) done(std::nullopt);
  });
  int answered = 0;
  scripts.evaluate("one", [&](std::optional<std::string>) { ++answered; });
  scripts.evaluate("two", [&](std::optional<std::string>) { ++answered; });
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
