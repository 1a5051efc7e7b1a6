/*
 * Tests command-name splitting, the grant lookup, the pass-or-refuse decision and the sorting of
 * callers into local and remote. Most tests build a small access list by hand and construct a gate
 * over it; one uses the list from make_access_authority instead. The Resolve fixture asks for
 * grants directly, while most tests of check go through refusal_of, which reduces a decision to
 * its message or nothing. Tables of cases carry a text that is printed when a row fails.
 */
#include "bridge/access/access_gate.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "context/access/access_list.hpp"

namespace tovrel::bridge {
namespace {

using context::GrantEntry;

// Only the kind matters for local calls: fits returns before it looks at the address, so these
// tests would not notice a change to this text.
const CallOrigin local_page{CallOrigin::Kind::Local, "shell://localhost/"};

// Sets the kind directly instead of going through classify, which keeps the lookup tests
// independent of the local-origin rule.
CallOrigin remote(std::string url) { return {CallOrigin::Kind::Remote, std::move(url)}; }

// With no web view patterns given, the window label alone decides whether the entry fits.
GrantEntry local_grant(std::vector<std::string> windows, std::vector<std::string> webviews = {}) {
  return {GrantEntry::Local{}, std::move(windows), std::move(webviews), std::nullopt};
}

// The default "*" accepts every window label, so the outcome depends on the URL pattern alone.
GrantEntry remote_grant(std::string pattern, std::vector<std::string> windows = {"*"}) {
  return {GrantEntry::Remote{std::move(pattern)}, std::move(windows), {}, std::nullopt};
}

// The group is compared as an optional, which keeps two cases apart: "plugin:" has a group that is
// present but empty, while "plugins:window|x" has none, because its "s" stands where the prefix
// needs ":".
TEST(CommandName, SplitsGroupAndCommand) {
  const struct {
    std::string_view full;
    std::optional<std::string_view> group;
    std::string_view command;
  } cases[] = {
      {"plugin:window|set_title", "window", "set_title"},
      {"plugin:window", "window", ""},
      {"plugin:a|b|c", "a", "b"},
      {"plugin:|x", "", "x"},
      {"plugin:", "", ""},
      {"my_command", std::nullopt, "my_command"},
      {"plugins:window|x", std::nullopt, "plugins:window|x"},
  };
  for (const auto& [full, group, command] : cases) {
    const CommandName name = split_command(full);
    EXPECT_EQ(name.group, group) << full;
    EXPECT_EQ(name.command, command) << full;
  }
}

// Each command sets up one situation for the table in DecidesByContextLabelsAndDenials. For
// set_title, the allowed wildcard also covers blocked.example.com, so only the denial can refuse
// that site.
context::AccessAuthority test_authority() {
  context::AccessAuthority authority;
  authority.allowed["plugin:window|set_title"] = {local_grant({"main"}), remote_grant("https://*.example.com/*")};
  authority.denied["plugin:window|set_title"] = {remote_grant("https://blocked.example.com/*")};
  authority.allowed["plugin:window|close"] = {local_grant({"main"})};
  // The label "nowhere" belongs to no window in the cases, so a refusal here shows that a denial's
  // labels are ignored.
  authority.denied["plugin:window|close"] = {local_grant({"nowhere"})};
  // "view-?" takes exactly one character after the dash: "view-1" fits and "view-12" does not.
  // "[ab]-win" likewise accepts "b-win" but not "c-win".
  authority.allowed["plugin:window|title"] = {local_grant({"main-*"}, {"view-?"}), local_grant({"[ab]-win"})};
  authority.allowed["plugin:window|show"] = {remote_grant("https://(bad)/*"), local_grant({"*"})};
  // The broken denial is paired with a working allow for the same command. Without that allow the
  // call would be refused anyway, and the test would not show that the denial took effect.
  authority.denied["plugin:window|hide"] = {remote_grant("https://(bad)/*")};
  authority.allowed["plugin:window|hide"] = {remote_grant("https://*.example.com/*")};
  return authority;
}

class Resolve : public ::testing::Test {
 protected:
  bool granted(std::string_view command, std::string_view window, std::string_view webview,
               const CallOrigin& origin) const {
    // resolve gives no value rather than an empty list, so has_value alone means granted.
    return gate_.resolve(command, window, webview, origin).has_value();
  }

  // Must stay declared before gate_: members are initialized in declaration order, and the gate's
  // constructor walks this list and keeps a reference to it.
  context::AccessAuthority authority_ = test_authority();
  AccessGate gate_{authority_};
};

// Two refusals for close have different causes. From local content the local denial fits and ends
// the lookup; from a remote page that denial does not fit, and the call fails because the only
// allow is a local one.
TEST_F(Resolve, DecidesByContextLabelsAndDenials) {
  const struct {
    std::string_view command;
    std::string_view window;
    std::string_view webview;
    CallOrigin origin;
    bool granted;
    std::string_view why;
  } cases[] = {
      {"plugin:window|set_title", "main", "main", local_page, true, "local allow"},
      {"plugin:window|set_title", "other", "other", local_page, false, "window glob misses"},
      {"plugin:window|set_title", "other", "main", remote("https://app.example.com/x"), true,
       "remote pattern with any window"},
      {"plugin:window|set_title", "main", "main", remote("https://blocked.example.com/x"), false,
       "a matching remote denial beats the allow"},
      {"plugin:window|set_title", "main", "main", remote("https://app.other.com/"), false, "remote pattern misses"},
      {"plugin:window|close", "anywhere", "any", local_page, false,
       "a local denial holds in every window, whatever its patterns"},
      {"plugin:window|close", "main", "main", remote("https://app.example.com/"), false,
       "a local denial does not make a remote grant"},
      {"plugin:window|title", "elsewhere", "view-1", local_page, true, "the web view glob alone fits"},
      {"plugin:window|title", "main-2", "none", local_page, true, "the window glob alone fits"},
      {"plugin:window|title", "b-win", "none", local_page, true, "a bracket set"},
      {"plugin:window|title", "c-win", "view-12", local_page, false, "neither glob fits"},
      {"plugin:window|show", "main", "main", remote("https://bad/"), false,
       "a pattern that does not compile grants nothing"},
      {"plugin:window|show", "main", "main", local_page, true, "a broken remote entry leaves local ones alone"},
      {"plugin:window|hide", "main", "main", remote("https://app.example.com/"), false,
       "a pattern that does not compile denies every remote page"},
      {"plugin:window|unknown", "main", "main", local_page, false, "no entry at all"},
  };
  for (const auto& [command, window, webview, origin, expected, why] : cases) {
    EXPECT_EQ(granted(command, window, webview, origin), expected) << why;
  }
}

TEST_F(Resolve, ReturnsTheFittingEntriesInTableOrder) {
  // Entries are added before the new gate is built because patterns are compiled only in the
  // constructor. A new URL pattern added afterwards would be absent from the gate's map and be
  // treated like one that does not compile.
  authority_.allowed["plugin:event|listen"] = {local_grant({"x"}), local_grant({"main"}), local_grant({"m*"})};
  const AccessGate gate(authority_);
  const auto grants = gate.resolve("plugin:event|listen", "main", "main", local_page);
  ASSERT_TRUE(grants.has_value());
  // "x" misses the label "main" while "main" and "m*" both match, so two of three entries remain.
  // ASSERT stops the test here on a wrong size, before the indexing below.
  ASSERT_EQ(grants->size(), 2U);
  EXPECT_EQ((*grants)[0].window_patterns, std::vector<std::string>{"main"});
  EXPECT_EQ((*grants)[1].window_patterns, std::vector<std::string>{"m*"});
}

struct GateCase {
  std::string command;
  CallOrigin origin;
  std::optional<std::string> refusal;  // nothing: the call passes
  std::string why;
};

// Both labels are "main", so a grant with window pattern "*" or "main" fits by label and the
// outcome turns on the command and the origin.
BridgeCall call_of(const std::string& command) {
  BridgeCall call;
  call.command = command;
  call.window_label = "main";
  call.webview_label = "main";
  return call;
}

// Reads only the command and origin of the case; comparing with the expected refusal is left to
// the caller. The message is returned as a copy because the decision, and the call its name views
// into, end with this function.
std::optional<std::string> refusal_of(const AccessGate& gate, const GateCase& c) {
  const BridgeCall call = call_of(c.command);
  const GateDecision decision = gate.check(call, c.origin);
  if (const auto* refused = std::get_if<GateRefused>(&decision)) return refused->message;
  return std::nullopt;
}

// The local open_file row also depends on the list having no app manifest: with one, the command
// would be tested and would need a grant to pass. The fetchx row shows that the exemption compares
// the whole command name, not a prefix or the group.
TEST(AccessGate, RefusesEverythingUnderTheHostsList) {
  const context::AccessAuthority authority = context::make_access_authority();
  const AccessGate gate(authority);
  const GateCase cases[] = {
      {"plugin:window|set_title", remote("https://terminal.tovrel.com"),
       "Command plugin:window|set_title not allowed by ACL", "a group call from the remote page"},
      {"plugin:window|set_title", local_page, "Command plugin:window|set_title not allowed by ACL",
       "a group call from local content"},
      {"plugin:window|title", remote("https://terminal.tovrel.com"), "Command plugin:window|title not allowed by ACL",
       "a default-set command is still not granted"},
      {"plugin:tray|new", local_page, "Command plugin:tray|new not allowed by ACL", "an unregistered group"},
      {"plugin:window", remote("https://terminal.tovrel.com"), "Command plugin:window not allowed by ACL",
       "no bar: refused under the full name"},
      {"open_file", remote("https://terminal.tovrel.com"), "Command open_file not allowed by ACL",
       "an application command from a remote page"},
      {"open_file", local_page, std::nullopt, "an application command from local content is not tested"},
      {"plugin:__SHELL_CHANNEL__|fetch", remote("https://terminal.tovrel.com"), std::nullopt,
       "the channel fetch is never tested"},
      {"plugin:__SHELL_CHANNEL__|fetch", local_page, std::nullopt, "nor from local content"},
      {"plugin:__SHELL_CHANNEL__|fetchx", local_page, "Command plugin:__SHELL_CHANNEL__|fetchx not allowed by ACL",
       "only the exact fetch name is exempt"},
  };
  // An empty optional on both sides means the call passed, so passes and refusals share one
  // comparison.
  for (const GateCase& c : cases) {
    EXPECT_EQ(refusal_of(gate, c), c.refusal) << c.why;
  }
}

// A page can name its own address in a call (the message transport's frameUrl); an
// empty one belongs to no page, local or remote, and no grant may fit it.
TEST(AccessGate, RefusesACallWithoutASenderAddressWhateverItCalls) {
  // An address that does not parse is classified as remote, so the local grants below cannot fit,
  // however wide their labels. It also means open_file is tested even without an app manifest,
  // since remote callers are tested for application commands too.
  context::AccessAuthority authority;
  authority.allowed["plugin:window|set_title"] = {local_grant({"*"}), remote_grant("https://*.example.com/*")};
  authority.allowed["plugin:event|listen"] = {remote_grant("http://127.0.0.1:*/*")};
  // Both label lists accept everything, so labels cannot be the reason for the refusal.
  authority.allowed["plugin:window|close"] = {local_grant({"*"}, {"*"})};
  authority.denied["plugin:window|close"] = {remote_grant("https://blocked.example.com/*")};
  authority.allowed["open_file"] = {local_grant({"*"})};
  const struct {
    std::string command;
    std::string why;
  } cases[] = {
      {"plugin:window|set_title", "granted to local content and to remote pages"},
      {"plugin:event|listen", "granted to remote pages only"},
      {"plugin:window|close", "granted to local content, denied to one remote site"},
      {"open_file", "an application command granted to local content"},
      {"plugin:app|version", "granted to no one"},
  };
  // The manifest flag only changes how local application commands are treated, so both rounds must
  // give the same refusals.
  for (const bool app_manifest : {false, true}) {
    authority.has_app_manifest = app_manifest;
    const AccessGate gate(authority);
    for (const auto& [command, why] : cases) {
      // The case's own refusal is left empty because refusal_of does not read it; the expected
      // message is built from the command instead.
      EXPECT_EQ(refusal_of(gate, {command, gate.classify("", ""), {}, why}),
                "Command " + command + " not allowed by ACL")
          << why << (app_manifest ? ", under an app manifest" : "");
    }
  }
}

TEST(AccessGate, TestsLocalApplicationCommandsUnderAnAppManifest) {
  context::AccessAuthority authority;
  // This flag is what causes the refusal. The tables are empty, and without the flag a local
  // application command would pass untested with no grants.
  authority.has_app_manifest = true;
  const AccessGate gate(authority);
  EXPECT_EQ(refusal_of(gate, {"open_file", local_page, {}, ""}), "Command open_file not allowed by ACL");
}

TEST(AccessGate, PassesGrantedCallsWithTheirGrantsAndSplitName) {
  context::AccessAuthority authority;
  authority.allowed["plugin:event|listen"] = {remote_grant("http://127.0.0.1:*/*")};
  const AccessGate gate(authority);
  // Kept in a named variable because passed->name holds views into this call's command; a
  // temporary would be gone before the checks below read them.
  const BridgeCall call = call_of("plugin:event|listen");
  const GateDecision decision = gate.check(call, gate.classify("http://127.0.0.1:41234", "http://127.0.0.1:41234/"));
  const auto* passed = std::get_if<GatePassed>(&decision);
  // Stops the test on a refusal, since the lines below dereference the pointer.
  ASSERT_NE(passed, nullptr);
  EXPECT_EQ(passed->grants.size(), 1U);
  EXPECT_EQ(passed->name.group, "event");
  EXPECT_EQ(passed->name.command, "listen");

  const BridgeCall channel = call_of(std::string(channel_fetch_command));
  const GateDecision fetch =
      gate.check(channel, gate.classify("https://elsewhere.example/", "https://elsewhere.example/"));
  ASSERT_TRUE(std::holds_alternative<GatePassed>(fetch));
  // No entry exists for this command, so it passes only through the exemption and carries no
  // grants. Its name is still split, which is why the group can be checked next.
  EXPECT_TRUE(std::get<GatePassed>(fetch).grants.empty());
  EXPECT_EQ(std::get<GatePassed>(fetch).name.group, channel_group_name);
}

struct ClassifyCase {
  std::string_view call_url;
  std::string_view top_document_url;
  CallOrigin::Kind kind;
  std::string_view why;
};

// Lives at namespace scope because a case holds only a view of it.
const std::string long_local_address = "shell://localhost/" + std::string(100'000, 'a');

// What a call names may only narrow its trust: the engine's address of the
// top document must say local too.
TEST(AccessGate, ClassifiesLocalOnlyWhenTheTopDocumentIsLocalToo) {
  // Both addresses must be local, so the rows with a remote top document come out remote however
  // the call's address is judged; they do not test the port, user info or space rules by
  // themselves. The first two rows show that a missing trailing slash or a different path does not
  // matter, because scheme, host and port are compared.
  const ClassifyCase cases[] = {
      {"shell://localhost", "shell://localhost/", CallOrigin::Kind::Local, "the local page's own call"},
      {"shell://localhost/", "shell://localhost/index.html", CallOrigin::Kind::Local,
       "the local page's own frame address"},
      {"https://terminal.tovrel.com/app?x=1", "https://terminal.tovrel.com/app?x=1", CallOrigin::Kind::Remote,
       "the remote app"},
      {"shell://localhost/", "https://terminal.tovrel.com/", CallOrigin::Kind::Remote,
       "a remote page naming the local address"},
      {"shell://localhost:9/", "https://terminal.tovrel.com/", CallOrigin::Kind::Remote,
       "a forged address with a port"},
      {"shell://user:pw@localhost/", "https://terminal.tovrel.com/", CallOrigin::Kind::Remote,
       "a forged address with user info"},
      {" shell://localhost/", "https://terminal.tovrel.com/", CallOrigin::Kind::Remote,
       "a forged address with a leading space"},
      {long_local_address, "https://terminal.tovrel.com/", CallOrigin::Kind::Remote,
       "a forged address 100,000 characters long"},
      {"https://terminal.tovrel.com/", "shell://localhost/", CallOrigin::Kind::Remote,
       "a remote document's call read after the top began to navigate to the local page"},
      {"shell://localhost", "https://terminal.tovrel.com/", CallOrigin::Kind::Remote,
       "a local document's call read after the top began to navigate away"},
      {"https://other.example/frame", "shell://localhost/", CallOrigin::Kind::Remote,
       "a call that names a remote frame"},
      {"shell://localhost/", "", CallOrigin::Kind::Remote, "a web view with no address yet"},
  };
  // An empty list is enough, since classify does not consult the grants.
  const context::AccessAuthority authority;
  const AccessGate gate(authority);
  for (const auto& [call_url, top_document_url, kind, why] : cases) {
    const CallOrigin origin = gate.classify(call_url, top_document_url);
    EXPECT_EQ(origin.kind, kind) << why;
    // The address must come back unchanged, even with a leading space or user info, because fits
    // matches URL patterns against this text.
    EXPECT_EQ(origin.url, call_url) << why << ": the call keeps the address it named, for the patterns";
  }
}

}  // namespace
}  // namespace tovrel::bridge
