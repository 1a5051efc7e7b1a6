#include "bridge/access/local_origin_rule.hpp"

#include <algorithm>

#include "web/url.hpp"

namespace tovrel::bridge {
namespace {

bool same_scheme_host_port(const web::Url& a, const web::Url& b) {
  return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

bool has_user_info(const web::Url& url) { return !url.username.empty() || !url.password.empty(); }

// The URL parser forgives spaces and controls around an address; a page's
// address never has them, so one that does is not the page's and not local.
bool has_surrounding_space(std::string_view url) {
  const auto space_or_control = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  return !url.empty() && (space_or_control(url.front()) || space_or_control(url.back()));
}

}  // namespace

LocalOriginRule::LocalOriginRule(const LocalContentRules& rules)
    : local_content_(web::parse_url(rules.local_content_address)),
      local_origin_override_(rules.local_origin_override ? web::parse_url(*rules.local_origin_override) : std::nullopt),
      remote_frontend_(rules.remote_frontend_address ? web::parse_url(*rules.remote_frontend_address) : std::nullopt),
      application_schemes_(rules.application_schemes) {}

bool LocalOriginRule::is_local(std::string_view url) const {
  // Calls from one page carry one URL, so the last answer is remembered.
  const std::lock_guard lock(last_lock_);
  if (last_url_ && *last_url_ == url) return last_local_;
  last_local_ = classify(url);
  last_url_ = std::string(url);
  return last_local_;
}

bool LocalOriginRule::classify(std::string_view url) const {
  if (has_surrounding_space(url)) return false;
  const auto page = web::parse_url(url);
  // An address with a user name or password is never the local content's,
  // which has neither; nor does it belong to the application's front end.
  if (!page || has_user_info(*page)) return false;
  if (local_origin_override_) {
    if (same_scheme_host_port(*page, *local_origin_override_)) return true;
  } else if (local_content_ && same_scheme_host_port(*page, *local_content_)) {
    // Exactly the local content's scheme and host, with no port: nothing
    // else serves it.
    return true;
  }
  const auto& base = remote_frontend_ ? remote_frontend_ : local_content_;
  if (base && same_scheme_host_port(*page, *base)) return true;
  return std::ranges::find(application_schemes_, page->scheme) != application_schemes_.end();
}

}  // namespace tovrel::bridge
