/*
 * Tests which listeners an event reaches, how an emit target is written as JSON and read back, and
 * which event names are valid. Most checks walk a table of cases. The rule test tries each row
 * against the listener kinds twice, once labelled main and once labelled other, and works out the
 * second expectation from the first.
 */
#include "bridge/events/target_rule.hpp"

#include <gtest/gtest.h>

#include <set>

#include "bridge/events/emit_target.hpp"
#include "bridge/events/event_name.hpp"

namespace tovrel::bridge {
namespace {

using Kind = EmitTarget::Kind;

// A kind missing from this list is not tried by the rule test, so a new enumerator has to be added
// here as well.
constexpr Kind all_kinds[] = {Kind::Any, Kind::AnyLabel, Kind::App, Kind::Window, Kind::Webview, Kind::WebviewWindow};

// Drops the label for kinds that have none, which lets the loops below pass a label without
// looking at the kind.
EmitTarget listener(Kind kind, const std::string& label) {
  return has_label(kind) ? EmitTarget::labelled(kind, label) : EmitTarget{kind, {}};
}

TEST(TargetRule, PassesTheListenersOfItsRow) {
  struct Row {
    const char* rule_name;
    TargetRule rule;
    std::set<Kind> passing_with_label_main;  // besides Any, which always passes
    // False when the rule accepts its kinds under whatever label, as emitting to Any does.
    bool labels_matter;
  };
  // Emitting to a window and the rule of a window differ: emit_to Window main passes AnyLabel but
  // not WebviewWindow, while the rule of window main passes WebviewWindow but not AnyLabel. The
  // web view rows differ in the same way.
  const Row rows[] = {
      {"everything",
       TargetRule::everything(),
       {Kind::AnyLabel, Kind::App, Kind::Window, Kind::Webview, Kind::WebviewWindow},
       false},
      {"emit_to Any",
       TargetRule::to(EmitTarget::any()),
       {Kind::AnyLabel, Kind::App, Kind::Window, Kind::Webview, Kind::WebviewWindow},
       false},
      {"emit_to AnyLabel main",
       TargetRule::to(EmitTarget::labelled(Kind::AnyLabel, "main")),
       {Kind::AnyLabel, Kind::Window, Kind::Webview, Kind::WebviewWindow},
       true},
      {"emit_to Window main",
       TargetRule::to(EmitTarget::labelled(Kind::Window, "main")),
       {Kind::AnyLabel, Kind::Window},
       true},
      {"emit_to Webview main",
       TargetRule::to(EmitTarget::labelled(Kind::Webview, "main")),
       {Kind::AnyLabel, Kind::Webview},
       true},
      {"emit_to WebviewWindow main",
       TargetRule::to(EmitTarget::labelled(Kind::WebviewWindow, "main")),
       {Kind::AnyLabel, Kind::WebviewWindow},
       true},
      {"emit_to App", TargetRule::to(EmitTarget::app()), {Kind::App}, false},
      {"rule of window main", TargetRule::of_window("main"), {Kind::Window, Kind::WebviewWindow}, true},
      {"rule of web view main", TargetRule::of_webview("main"), {Kind::Webview, Kind::WebviewWindow}, true},
  };
  for (const auto& row : rows) {
    for (const Kind kind : all_kinds) {
      const bool expected = kind == Kind::Any || row.passing_with_label_main.contains(kind);
      EXPECT_EQ(row.rule.passes(listener(kind, "main")), expected)
          << row.rule_name << ", kind " << static_cast<int>(kind);
      // Under another label, a kind other than Any passes only if it passed as main and the label
      // plays no part, either because the rule ignores labels or because the kind has none. For
      // emit_to Window main, a Window listener passes as main and fails as other; for everything,
      // it passes both times.
      const bool expected_elsewhere = kind == Kind::Any || (expected && (!row.labels_matter || !has_label(kind)));
      EXPECT_EQ(row.rule.passes(listener(kind, "other")), expected_elsewhere)
          << row.rule_name << ", kind " << static_cast<int>(kind) << " labelled other";
    }
  }
}

// Here selects is stricter than passes: the rule of window main passes an Any listener in the
// table above, yet does not select it.
TEST(TargetRule, SelectsAnyListenersOnlyWhenItReachesEverything) {
  EXPECT_FALSE(TargetRule::of_window("main").selects(EmitTarget::any()));
  EXPECT_FALSE(TargetRule::to(EmitTarget::app()).selects(EmitTarget::any()));
  EXPECT_TRUE(TargetRule::everything().selects(EmitTarget::any()));
  EXPECT_TRUE(TargetRule::of_window("main").selects(EmitTarget::labelled(Kind::WebviewWindow, "main")));
}

// Each case goes both ways, from target to text and from text to target. An empty label counts as
// a label, so the last case must write it out and read it back.
TEST(EmitTarget, JsonFormRoundTrips) {
  struct Case {
    EmitTarget target;
    const char* json;
  };
  const Case cases[] = {
      {EmitTarget::any(), R"({"kind":"Any"})"},
      {EmitTarget::app(), R"({"kind":"App"})"},
      {EmitTarget::labelled(Kind::AnyLabel, "main"), R"({"kind":"AnyLabel","label":"main"})"},
      {EmitTarget::labelled(Kind::Window, "main"), R"({"kind":"Window","label":"main"})"},
      {EmitTarget::labelled(Kind::Webview, "w"), R"({"kind":"Webview","label":"w"})"},
      {EmitTarget::labelled(Kind::WebviewWindow, ""), R"({"kind":"WebviewWindow","label":""})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_json(c.target).dump(), c.json);
    const auto parsed = emit_target_from_json(nlohmann::json::parse(c.json));
    // Stops the test on a failed parse, since the next line reads a value that would not be there.
    ASSERT_TRUE(parsed.ok()) << c.json;
    EXPECT_EQ(parsed.value(), c.target) << c.json;
  }
}

// Kinds are case sensitive, so any is refused although Any is a kind. A null label is reported as
// a wrong type, not as a missing field. Messages are compared whole, so a change of wording breaks
// these cases.
TEST(EmitTarget, MalformedJsonIsExplained) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"("Any")", "invalid type: string, expected an object with a `kind`"},
      {R"({})", "missing field `kind`"},
      {R"({"kind":1})", "invalid type: number, expected a string for `kind`"},
      {R"({"kind":"any"})",
       "unknown variant `any`, expected one of `Any`, `AnyLabel`, `App`, `Window`, `Webview`, `WebviewWindow`"},
      {R"({"kind":"Window"})", "missing field `label`"},
      {R"({"kind":"Window","label":null})", "invalid type: null, expected a string for `label`"},
  };
  for (const auto& c : cases) {
    const auto parsed = emit_target_from_json(nlohmann::json::parse(c.json));
    ASSERT_FALSE(parsed.ok()) << c.json;
    EXPECT_EQ(parsed.error().message, c.message);
  }
}

// The four marks are the hyphen, slash, colon and underscore. Letters and digits beyond ASCII are
// allowed, and so is the empty name. The last case holds the UTF-8 bytes of the line separator
// U+2028, which must be refused although it is not ASCII punctuation or a space.
TEST(EventName, AllowsLettersDigitsAndFourMarks) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"shell://drag-drop", true},
      {"my_event:v2/part-1", true},
      {"\xC3\xA9v\xC3\xA9nement", true},                           // Latin letters with accents
      {"\xE3\x82\xA4\xE3\x83\x99\xE3\x83\xB3\xE3\x83\x88", true},  // Katakana
      {"\xD9\xA3", true},                                          // Arabic-Indic digit
      {"two words", false},
      {"dotted.name", false},
      {"quote'", false},
      {"back\\slash", false},
      {"line\xE2\x80\xA8separator", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_event_name(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace tovrel::bridge
