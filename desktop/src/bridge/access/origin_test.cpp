/*
 * Decides whether a page address belongs to the application's own content by comparing its parsed
 * form with the addresses in the rules. The checks run in turn and the first match is enough;
 * nothing is remembered between calls, so the rules are parsed afresh.
 */
#include "bridge/access/origin_test.hpp"

#include <algorithm>

#include "context/url.hpp"

namespace tovrel::bridge {
namespace {

bool same_scheme_host_port(const context::Url& a, const context::Url& b) {
  return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

}  // namespace

bool is_local(std::string_view url, const LocalContentRules& rules) {
  const auto page = context::parse_url(url);
  if (!page) return false;
  const auto local = context::parse_url(rules.local_content_address);

  const auto override_origin =
      rules.local_origin_override ? context::parse_url(*rules.local_origin_override) : std::nullopt;
  if (override_origin) {
    if (same_scheme_host_port(*page, *override_origin)) return true;
  } else if (local && page->scheme == local->scheme && page->host == local->host) {
    // Any port: the local content address names a scheme and a host only.
    return true;
  }

  const auto remote_base =
      rules.remote_frontend_address ? context::parse_url(*rules.remote_frontend_address) : std::nullopt;
  // Without a usable remote front end the base is the local content, so its exact address still
  // counts as local under an override.
  const auto& base = remote_base ? remote_base : local;
  if (base && same_scheme_host_port(*page, *base)) return true;

  return std::ranges::find(rules.application_schemes, page->scheme) != rules.application_schemes.end();
}

}  // namespace tovrel::bridge
