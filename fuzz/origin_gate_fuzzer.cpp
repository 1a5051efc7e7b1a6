// The origin test with the access gate. Lines: the calling page's URL, the
// command, the window label, the web view label, a URL pattern and a label
// glob; a first byte of flags shapes one allow and one denial built from
// them. The shipped access list grants nothing and lets a remote page call
// only the channel fetch; only the local content counts as local; under
// the built list a denial that fits the caller refuses the call whatever
// the allow says, and labels play no part in it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bridge/access/access_gate.hpp"
#include "bridge/access/label_glob.hpp"
#include "context/access/access_list.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "web/url.hpp"
#include "web/url_pattern.hpp"

namespace {

using tovrel::bridge::AccessGate;
using tovrel::bridge::BridgeCall;
using tovrel::bridge::CallOrigin;
using tovrel::bridge::GateRefused;
using tovrel::context::GrantEntry;
using tovrel::fuzz::check;

enum Flag : std::uint8_t { DenialIsRemote = 1, AllowIsRemote = 2, HasDenial = 4, GlobIsForWebview = 8 };

struct Grants {
  GrantEntry allow;
  std::optional<GrantEntry> denial;
};

Grants grants_from(std::uint8_t flags, const std::string& url_pattern, const std::string& glob) {
  const auto context_of = [&](bool remote) -> decltype(GrantEntry::context) {
    if (remote) return GrantEntry::Remote{url_pattern};
    return GrantEntry::Local{};
  };
  GrantEntry allow{context_of(flags & AllowIsRemote), {}, {}, {}};
  (flags & GlobIsForWebview ? allow.webview_patterns : allow.window_patterns).push_back(glob);
  Grants grants{allow, std::nullopt};
  // The denial carries the same globs, which must make no difference to it.
  if (flags & HasDenial) grants.denial = GrantEntry{context_of(flags & DenialIsRemote), {glob}, {glob}, {}};
  return grants;
}

// Whether a grant's context takes in the caller; a pattern that does not
// compile takes in every remote page when it denies and none when it allows.
bool context_fits(const GrantEntry& entry, const CallOrigin& origin, bool denying) {
  const auto* remote = std::get_if<GrantEntry::Remote>(&entry.context);
  if (origin.kind == CallOrigin::Kind::Local) return remote == nullptr;
  if (!remote) return false;
  const auto pattern = tovrel::web::UrlPattern::parse(remote->url_pattern);
  return pattern ? pattern->matches(origin.url) : denying;
}

void check_shipped_list(const BridgeCall& call) {
  static const auto authority = tovrel::context::make_access_authority();
  static const AccessGate gate(authority);
  // The call comes from the page it names, as the local page's own calls do.
  const CallOrigin origin = gate.classify(call.url, call.url);
  const auto page = tovrel::web::parse_url(call.url);
  const bool spaced = !call.url.empty() && (static_cast<unsigned char>(call.url.front()) <= 0x20 ||
                                            static_cast<unsigned char>(call.url.back()) <= 0x20);
  const bool local_content = !spaced && page && page->scheme == "shell" && page->host == "localhost" && !page->port &&
                             page->username.empty() && page->password.empty();
  check((origin.kind == CallOrigin::Kind::Local) == local_content, "only the local content counts as local", call.url);
  check(!gate.resolve(call.command, call.window_label, call.webview_label, origin),
        "the shipped access list grants nothing", call.command);
  const auto decision = gate.check(call, origin);
  if (origin.kind == CallOrigin::Kind::Local || call.command == tovrel::bridge::channel_fetch_command) return;
  const auto* refused = std::get_if<GateRefused>(&decision);
  check(refused && refused->message == "Command " + call.command + " not allowed by ACL",
        "a remote page may call nothing but the channel fetch", call.command);
}

void check_built_list(const BridgeCall& call, const Grants& grants) {
  tovrel::context::AccessAuthority authority;
  authority.allowed[call.command] = {grants.allow};
  if (grants.denial) authority.denied[call.command] = {*grants.denial};
  const AccessGate gate(authority);
  const CallOrigin origin = gate.classify(call.url, call.url);
  const auto resolved = gate.resolve(call.command, call.window_label, call.webview_label, origin);

  if (grants.denial && context_fits(*grants.denial, origin, true)) {
    check(!resolved, "a denial that fits the caller wins", call.url);
    check(call.command == tovrel::bridge::channel_fetch_command ||
              std::holds_alternative<GateRefused>(gate.check(call, origin)) ||
              (origin.kind == CallOrigin::Kind::Local && !call.command.starts_with("plugin:")),
          "a denied call is refused", call.command);
    return;
  }
  const auto& globs =
      grants.allow.window_patterns.empty() ? grants.allow.webview_patterns : grants.allow.window_patterns;
  const auto& label = grants.allow.window_patterns.empty() ? call.webview_label : call.window_label;
  const bool fits =
      tovrel::bridge::label_glob_matches(globs.front(), label) && context_fits(grants.allow, origin, false);
  check(resolved.has_value() == fits, "an allow grants exactly when its labels and context fit", call.url);
  if (resolved) check(resolved->size() == 1, "the one fitting allow is the grant");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const std::uint8_t flags = input.take_byte();
  BridgeCall call;
  call.url = input.take_line();
  call.command = input.take_line();
  call.window_label = input.take_line();
  call.webview_label = input.take_line();
  const std::string url_pattern(input.take_line());
  const std::string glob(input.take_line());

  check_shipped_list(call);
  check_built_list(call, grants_from(flags, url_pattern, glob));
  return 0;
}
