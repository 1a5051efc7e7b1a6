/*
 * Decides whether a page may open a new window and of which kind, and turns the page's request
 * into the description of a plain window.
 */
#include "ui/shell/new_window_policy.hpp"

#include <algorithm>

#include "web/url_pattern.hpp"

namespace tovrel::ui {

bool matches_any_url_pattern(const std::vector<std::string>& patterns, std::string_view url) {
  return std::ranges::any_of(patterns, [url](const std::string& source) {
    // A pattern that does not parse matches nothing, and the search goes on with the next.
    const auto pattern = web::UrlPattern::parse(source);
    return pattern && pattern->matches(url);
  });
}

NewWindowDecision decide_new_window(const context::NewWindowRule& rule, std::string_view url) {
  using Action = context::NewWindowRule::Action;
  if (rule.action == Action::Deny) return NewWindowDecision::Deny;
  // Without urls the rule holds for any address; an empty list matches none and so denies.
  if (rule.urls && !matches_any_url_pattern(*rule.urls, url)) return NewWindowDecision::Deny;
  return rule.action == Action::AllowDefault ? NewWindowDecision::AllowDefault : NewWindowDecision::AllowShellWindow;
}

platform::PlainWindowDescription describe_plain_window(const platform::NewWindowRequest& request) {
  platform::PlainWindowDescription description;
  description.url = request.url;
  description.title = request.url;
  // The requested size wins, then the opener's; with neither, the description keeps its default
  // size.
  if (const auto size = request.size ? request.size : request.opener_size) description.size = *size;
  description.position = request.position;
  description.resizable = request.resizable;
  description.title_follows_page = true;
  return description;
}

}  // namespace tovrel::ui
