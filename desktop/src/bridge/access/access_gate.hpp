#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bridge/access/command_name.hpp"
#include "bridge/access/local_origin_rule.hpp"
#include "bridge/call.hpp"
#include "context/access/access_authority.hpp"
#include "web/url_pattern.hpp"

namespace tovrel::bridge {

// The call may go on to its handler, with the grants that let it through
// (none where the call is not tested).
struct GatePassed {
  std::vector<context::GrantEntry> grants;
  CommandName name;  // views into the checked call's command
};

// The call ends with this failure message and runs nothing.
struct GateRefused {
  std::string message;
};

using GateDecision = std::variant<GatePassed, GateRefused>;

// Decides every page call against the compiled-in access list before any
// handler runs.
class AccessGate {
 public:
  // The access list must outlive the gate. Every URL pattern in it is
  // compiled here, once. A pattern that does not compile grants nothing and,
  // in a denial, denies every remote page: a broken list errs on refusing.
  explicit AccessGate(const context::AccessAuthority& authority, const LocalContentRules& rules = {});

  // A call is local only when both the address it names and the engine's own
  // address of the web view's top document are local: what a page writes may
  // narrow its trust, never widen it, and a page that is leaving or arriving
  // while its call is read counts as the remote one of the two.
  CallOrigin classify(std::string_view url, std::string_view top_document_url) const;

  // The grants for one call, or nothing when the call is refused. A denial
  // for the caller's context always wins over an allow.
  std::optional<std::vector<context::GrantEntry>> resolve(std::string_view command, std::string_view window_label,
                                                          std::string_view webview_label,
                                                          const CallOrigin& origin) const;

  GateDecision check(const BridgeCall& call, const CallOrigin& origin) const;

 private:
  std::optional<std::vector<context::GrantEntry>> resolve_locked(std::string_view command,
                                                                 std::string_view window_label,
                                                                 std::string_view webview_label,
                                                                 const CallOrigin& origin) const;
  // What an entry whose URL pattern did not compile says of a remote call: a
  // denial still holds, so a typo in it never opens what it meant to close,
  // while such an allow grants nothing.
  enum class BrokenPattern { Matches, MatchesNothing };
  bool fits(const context::GrantEntry& entry, const CallOrigin& origin, BrokenPattern broken) const;

  const context::AccessAuthority& authority_;
  LocalOriginRule local_origin_rule_;
  std::map<std::string, std::optional<web::UrlPattern>, std::less<>> patterns_;
  // The access list's lock. Whoever also needs a window's lock takes it while
  // holding this one, never the other way round; today the window label
  // arrives with the call, so no window lock is taken here at all.
  mutable std::mutex mutex_;
};

}  // namespace tovrel::bridge
