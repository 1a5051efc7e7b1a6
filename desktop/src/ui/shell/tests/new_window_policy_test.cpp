/*
 * Checks what happens when a page asks for a new window. One function turns the configured rule
 * and the requested address into a decision, using the address patterns when the rule has some.
 * Another describes the plain window to open, from the page's request and the size of its opener.
 * Both are tested as pure functions over tables of cases.
 */
#include "ui/shell/new_window_policy.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

using Action = context::NewWindowRule::Action;

TEST(NewWindowPolicy, FollowsTheRuleAndItsAddressPatterns) {
  // The star at the end covers any path, so the guide's address matches while another host does
  // not.
  const std::vector<std::string> docs = {"https://docs.tovrel.com/*"};
  struct Case {
    const char* why;
    context::NewWindowRule rule;
    const char* url;
    NewWindowDecision decision;
  };
  // Patterns can only narrow a rule: an address that matches none is denied even if the action
  // allows windows. A pattern that cannot be read counts as no match, so the choice of hosts in
  // brackets does not let a.com through.
  const Case cases[] = {
      {"deny opens nothing", {Action::Deny, std::nullopt}, "https://a.example/", NewWindowDecision::Deny},
      {"allow default", {Action::AllowDefault, std::nullopt}, "https://a.example/", NewWindowDecision::AllowDefault},
      {"shell window",
       {Action::AllowShellWindow, std::nullopt},
       "https://a.example/",
       NewWindowDecision::AllowShellWindow},
      {"matching pattern",
       {Action::AllowDefault, docs},
       "https://docs.tovrel.com/guide",
       NewWindowDecision::AllowDefault},
      {"no pattern matches", {Action::AllowShellWindow, docs}, "https://evil.example/", NewWindowDecision::Deny},
      {"unreadable pattern refuses",
       {Action::AllowDefault, std::vector<std::string>{"https://(a|b).com/"}},
       "https://a.com/",
       NewWindowDecision::Deny},
  };
  for (const auto& c : cases) EXPECT_EQ(decide_new_window(c.rule, c.url), c.decision) << c.why;
}

TEST(NewWindowPolicy, APlainWindowTakesTheRequestedFrameElseTheOpenersSize) {
  const LogicalSize opener{1024, 700};
  const LogicalSize asked{320, 240};
  const LogicalPosition at{40, 30};
  struct Case {
    const char* why;
    platform::NewWindowRequest request;
    LogicalSize size;
  };
  // The size falls back in steps: first the request's own, then the opener's, then 800 by 600. The
  // first row has both 320x240 and an opener of 1024x700, and the request wins.
  const Case cases[] = {
      {"the request's own size", {"https://a.example/", at, asked, false, opener}, asked},
      {"as large as the opener", {"https://a.example/", std::nullopt, std::nullopt, true, opener}, opener},
      {"an opener not laid out yet",
       {"https://a.example/", std::nullopt, std::nullopt, true, std::nullopt},
       {800, 600}},
  };
  for (const auto& c : cases) {
    const auto plain = describe_plain_window(c.request);
    EXPECT_EQ(plain.url, c.request.url) << c.why;
    EXPECT_EQ(plain.title, c.request.url) << c.why << ": titled with its address until the page names itself";
    EXPECT_TRUE(plain.title_follows_page) << c.why;
    EXPECT_EQ(plain.size, c.size) << c.why;
    // The position has no fallback: when the request names none, the description has none either.
    EXPECT_EQ(plain.position, c.request.position) << c.why;
    EXPECT_EQ(plain.resizable, c.request.resizable) << c.why;
  }
}

}  // namespace
}  // namespace tovrel::ui
