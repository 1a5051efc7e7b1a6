#include "ui/shell/new_window_policy.hpp"

#include <algorithm>

#include "web/url_pattern.hpp"

namespace tovrel::ui {
bool matches_any_url_pattern(const std::vector<std::string>& patterns, std::string_view url) {
  return std::ranges::any_of(patterns, [url](const std::string& source) {
    const auto pattern = web::UrlPattern::parse(source);
    return pattern && pattern->matches(url);
  });
}

platform::NewWindowDecision decide_new_window(const context::NewWindowRule& rule, std::string_view url) {
  using Action = context::NewWindowRule::Action;
  if (rule.action == Action::Deny) return platform::NewWindowDecision::Deny;
  if (rule.urls && !matches_any_url_pattern(*rule.urls, url)) return platform::NewWindowDecision::Deny;
  return rule.action == Action::AllowDefault ? platform::NewWindowDecision::AllowDefault
                                             : platform::NewWindowDecision::AllowShellWindow;
}

}  // namespace tovrel::ui
