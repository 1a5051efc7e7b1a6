#include "ui/shell/new_window_policy.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

using Action = context::NewWindowRule::Action;
using platform::NewWindowDecision;

TEST(NewWindowPolicy, FollowsTheRuleAndItsAddressPatterns) {
  const std::vector<std::string> docs = {"https://docs.tovrel.com/*"};
  struct Case {
    const char* why;
    context::NewWindowRule rule;
    const char* url;
    NewWindowDecision decision;
  };
  const Case cases[] = {
      {"deny opens nothing", {Action::Deny, std::nullopt}, "https://a.example/", NewWindowDecision::Deny},
      {"allow default", {Action::AllowDefault, std::nullopt}, "https://a.example/", NewWindowDecision::AllowDefault},
      {"shell window", {Action::AllowShellWindow, std::nullopt}, "https://a.example/",
       NewWindowDecision::AllowShellWindow},
      {"matching pattern", {Action::AllowDefault, docs}, "https://docs.tovrel.com/guide", NewWindowDecision::AllowDefault},
      {"no pattern matches", {Action::AllowShellWindow, docs}, "https://evil.example/", NewWindowDecision::Deny},
      {"unreadable pattern refuses", {Action::AllowDefault, std::vector<std::string>{"https://(a|b).com/"}},
       "https://a.com/", NewWindowDecision::Deny},
  };
  for (const auto& c : cases) EXPECT_EQ(decide_new_window(c.rule, c.url), c.decision) << c.why;
}

}  // namespace
}  // namespace tovrel::ui
