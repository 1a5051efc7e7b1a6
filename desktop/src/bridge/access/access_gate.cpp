/*
 * Answers a page call from two tables keyed by full command name, one of denials and one of
 * allows. The constructor compiles the URL patterns of both into a map that later lookups only
 * read. A call's two addresses go through classify first, and the origin it returns is handed to
 * check, which collects grants under the lock, splits the command name and then picks a pass or a
 * refusal. Denials are consulted before allows, so a fitting denial ends the lookup.
 */
#include "bridge/access/access_gate.hpp"

#include <algorithm>

#include "bridge/access/label_glob.hpp"

namespace tovrel::bridge {
namespace {

// An empty pattern list matches no label, so an entry without web view patterns can fit only
// through its window patterns.
bool any_glob_matches(const std::vector<std::string>& patterns, std::string_view label) {
  return std::ranges::any_of(patterns,
                             [label](const std::string& pattern) { return label_glob_matches(pattern, label); });
}

// Returns a pointer into the table itself, not a copy; null means the command has no entries.
template <typename Table>
const std::vector<context::GrantEntry>* entries_for(const Table& table, std::string_view command) {
  const auto found = table.find(std::string(command));
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace

AccessGate::AccessGate(const context::AccessAuthority& authority, const LocalContentRules& rules)
    : authority_(authority), local_origin_rule_(rules) {
  for (const auto* table : {&authority_.allowed, &authority_.denied}) {
    for (const auto& [command, entries] : *table) {
      for (const context::GrantEntry& entry : entries) {
        const auto* remote = std::get_if<context::GrantEntry::Remote>(&entry.context);
        if (!remote || patterns_.contains(remote->url_pattern)) continue;
        auto compiled = web::UrlPattern::parse(remote->url_pattern);
        // A failed compile is stored as an empty optional, so the pattern is not parsed again for
        // another entry and fits can tell it is unusable.
        patterns_.emplace(remote->url_pattern,
                          compiled ? std::optional<web::UrlPattern>(std::move(compiled).value()) : std::nullopt);
      }
    }
  }
}

CallOrigin AccessGate::classify(std::string_view url, std::string_view top_document_url) const {
  const bool local = local_origin_rule_.is_local(url) && local_origin_rule_.is_local(top_document_url);
  return {local ? CallOrigin::Kind::Local : CallOrigin::Kind::Remote, std::string(url)};
}

bool AccessGate::fits(const context::GrantEntry& entry, const CallOrigin& origin, BrokenPattern broken) const {
  const auto* remote = std::get_if<context::GrantEntry::Remote>(&entry.context);
  // Local calls fit only entries without a URL pattern and remote calls only entries with one, so
  // a local denial says nothing about a remote page.
  if (origin.kind == CallOrigin::Kind::Local) return remote == nullptr;
  if (!remote) return false;
  const auto compiled = patterns_.find(remote->url_pattern);
  const bool usable = compiled != patterns_.end() && compiled->second;
  if (!usable) return broken == BrokenPattern::Matches;
  return compiled->second->matches(origin.url);
}

std::optional<std::vector<context::GrantEntry>> AccessGate::resolve(std::string_view command,
                                                                    std::string_view window_label,
                                                                    std::string_view webview_label,
                                                                    const CallOrigin& origin) const {
  const std::lock_guard lock(mutex_);
  return resolve_locked(command, window_label, webview_label, origin);
}

// The caller must hold mutex_. check calls this rather than resolve because std::mutex is not
// recursive and check has already locked it.
std::optional<std::vector<context::GrantEntry>> AccessGate::resolve_locked(std::string_view command,
                                                                           std::string_view window_label,
                                                                           std::string_view webview_label,
                                                                           const CallOrigin& origin) const {
  if (const auto* denials = entries_for(authority_.denied, command)) {
    // Labels play no part in a denial: it holds in every window and web view.
    const bool denied = std::ranges::any_of(
        *denials, [&](const context::GrantEntry& entry) { return fits(entry, origin, BrokenPattern::Matches); });
    if (denied) return std::nullopt;
  }
  const auto* allows = entries_for(authority_.allowed, command);
  if (!allows) return std::nullopt;
  std::vector<context::GrantEntry> grants;
  for (const context::GrantEntry& entry : *allows) {
    const bool labels_fit = any_glob_matches(entry.webview_patterns, webview_label) ||
                            any_glob_matches(entry.window_patterns, window_label);
    if (labels_fit && fits(entry, origin, BrokenPattern::MatchesNothing)) grants.push_back(entry);
  }
  // An empty list becomes no result, so a present value means at least one grant.
  if (grants.empty()) return std::nullopt;
  return grants;
}

GateDecision AccessGate::check(const BridgeCall& call, const CallOrigin& origin) const {
  std::optional<std::vector<context::GrantEntry>> grants;
  bool app_manifest = false;
  {
    const std::lock_guard lock(mutex_);
    grants = resolve_locked(call.command, call.window_label, call.webview_label, origin);
    app_manifest = authority_.has_app_manifest;
  }
  const CommandName name = split_command(call.command);
  // An ungrouped command from local content goes untested unless there is an app manifest; it then
  // passes with whatever grants were found, possibly none.
  const bool tested =
      call.command != channel_fetch_command && (name.group || origin.kind == CallOrigin::Kind::Remote || app_manifest);
  if (tested && !grants) return GateRefused{"Command " + call.command + " not allowed by ACL"};
  return GatePassed{grants.value_or(std::vector<context::GrantEntry>{}), name};
}

}  // namespace tovrel::bridge
