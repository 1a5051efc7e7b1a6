/*
 * Checks the list of user scripts that build_page_script_set makes from its inputs: how many there
 * are, their order, the world each runs in and the text each carries. The tests start from
 * host_inputs(), change the fields they are about and hand them to build(), which reports an error
 * as a test failure. Scripts are then picked out by the indices in Position, so a test that
 * indexes the list asserts its size first.
 */
#include "bridge/scripts/page_script_set.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/tests/host_page_scripts.hpp"

namespace tovrel::bridge {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

PageScriptInputs host_inputs() { return testing::host_script_inputs(); }

// ADD_FAILURE records the error but does not stop the calling test, which gets an empty list. The
// size assertion in the caller then ends the test before it can index past the end.
std::vector<platform::UserScript> build(const PageScriptInputs& inputs) {
  auto result = build_page_script_set(inputs);
  if (!result) {
    ADD_FAILURE() << result.error().message;
    return {};
  }
  return std::move(result).value();
}

// Where each part sits in the host's set.
enum Position : std::size_t {
  bridge_world = 0,
  natives = 1,
  ipc_bridge = 2,
  host_flag = 3,
  invoke = 4,
  metadata = 5,
  bundle = 6,
  // The four command group scripts take positions 7 to 10, which brings the host's set to 11.
  first_group = 7,
  host_set_size = 11,
};

// The key that the host inputs are rendered with. The tests look for it as text, so a different
// key there must be entered here too.
constexpr std::string_view host_key = "HelloWorldHelloWorld";

// The source as its template gave it, without the marker that runs it once.
std::string_view body_of(std::string_view source) {
  // The marker takes up the first two lines, the strict mode directive and a const. If no line
  // break is left, npos + 1 wraps to zero and nothing is removed.
  for (int line = 0; line < 2; ++line) source.remove_prefix(source.find('\n') + 1);
  return source;
}

TEST(PageScriptSet, HostSetHasTheFixedOrder) {
  const PageScriptInputs inputs = host_inputs();
  const auto scripts = build(inputs);
  ASSERT_EQ(scripts.size(), host_set_size);

  EXPECT_TRUE(contains(scripts[bridge_world].source, "window.webkit.messageHandlers.ipc"));
  EXPECT_TRUE(contains(scripts[natives].source, "__SHELL_NATIVES__"));
  EXPECT_TRUE(contains(scripts[ipc_bridge].source, "'ipc'"));
  EXPECT_TRUE(contains(scripts[host_flag].source, "'isShell'"));
  EXPECT_TRUE(contains(scripts[invoke].source, "'postMessage'"));
  EXPECT_TRUE(contains(scripts[metadata].source, "currentWebview"));
  EXPECT_TRUE(contains(scripts[bundle].source, "__SHELL_PATTERN__"));
  // Scripts 7 to 10 must follow groups 0 to 3 in input order. The whole body is compared, so the
  // set may add only the function around each group.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(body_of(scripts[first_group + i].source), "(function () { " + inputs.command_group_scripts[i] + " })();")
        << i;
  }
  for (const auto& script : scripts) EXPECT_TRUE(script.main_frame_only);
}

// Only the first script runs in the bridge's world, and only it holds the key.
TEST(PageScriptSet, TheKeyStaysInTheBridgesWorld) {
  const auto scripts = build(host_inputs());
  ASSERT_EQ(scripts.size(), host_set_size);
  EXPECT_EQ(scripts[bridge_world].world, bridge_world_name);
  EXPECT_TRUE(contains(scripts[bridge_world].source, host_key));
  for (std::size_t i = bridge_world + 1; i < scripts.size(); ++i) {
    EXPECT_EQ(scripts[i].world, "") << i;
    EXPECT_FALSE(contains(scripts[i].source, host_key)) << i;
  }
}

// Each of the host's scripts is strict and stops a second run in the same
// global at a marker of its own; the application's scripts run as given.
TEST(PageScriptSet, HostScriptsRunOnceInStrictMode) {
  PageScriptInputs inputs = host_inputs();
  inputs.global_api_scripts = {"window.apiOne = 1;"};
  inputs.zoom_hotkeys_enabled = true;
  const auto scripts = build(inputs);
  // The 11 host scripts, the application's script at index 11 and the zoom script after it make
  // 13.
  ASSERT_EQ(scripts.size(), host_set_size + 2);
  std::set<std::string> markers;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    if (i == host_set_size) {
      EXPECT_EQ(scripts[i].source, "window.apiOne = 1;");
      continue;
    }
    const std::string_view source = scripts[i].source;
    EXPECT_TRUE(source.starts_with("'use strict';\nconst __SHELL_SCRIPT_")) << i;
    // The text before the first equals sign ends with the marker's name, so two scripts sharing a
    // name would collapse into one entry. Of 13 scripts, 12 entries are expected, as the
    // application's script has no marker.
    markers.insert(std::string(source.substr(0, source.find('='))));
  }
  EXPECT_EQ(markers.size(), scripts.size() - 1) << "two scripts share a marker";
}

// Freezing the prototype adds no script but changes the bundle's text. The two API scripts, the
// extra script and the zoom script follow the host's set at indices 11 to 14, 15 scripts in all.
TEST(PageScriptSet, OptionalPartsTakeTheirPlaces) {
  PageScriptInputs inputs = host_inputs();
  inputs.freeze_object_prototype = true;
  inputs.global_api_scripts = {"window.apiOne = 1;", "window.apiTwo = 2;"};
  inputs.extra_scripts = {"window.extra = 3;"};
  inputs.zoom_hotkeys_enabled = true;
  const auto scripts = build(inputs);
  ASSERT_EQ(scripts.size(), host_set_size + 4);

  const std::string& bundle_source = scripts[bundle].source;
  const auto freeze = bundle_source.find("Object.freeze(Object.prototype);");
  ASSERT_NE(freeze, std::string::npos);
  // Both texts are in one script, so their offsets tell the order in which they stand: the freeze
  // has to come first.
  EXPECT_LT(freeze, bundle_source.find("__SHELL_PATTERN__"));
  EXPECT_EQ(scripts[host_set_size].source, "window.apiOne = 1;");
  EXPECT_EQ(scripts[host_set_size + 1].source, "window.apiTwo = 2;");
  EXPECT_EQ(scripts[host_set_size + 2].source, "window.extra = 3;");
  EXPECT_TRUE(contains(scripts[host_set_size + 3].source, "plugin:webview|set_webview_zoom"));
  for (const auto& script : scripts) EXPECT_TRUE(script.main_frame_only);
}

TEST(PageScriptSet, PartsFollowTheirSettings) {
  const auto host = build(host_inputs());
  ASSERT_EQ(host.size(), host_set_size);
  EXPECT_FALSE(contains(host[bundle].source, "Object.freeze(Object.prototype)"));
  for (const auto& script : host) EXPECT_FALSE(contains(script.source, "set_webview_zoom"));

  PageScriptInputs https = host_inputs();
  https.use_https_scheme = true;
  const auto secure = build(https);
  ASSERT_EQ(secure.size(), host_set_size);
  // The scheme is rendered into these two scripts separately, so each is checked under both
  // settings; one following the setting would not show that the other does.
  for (const Position position : {bridge_world, bundle}) {
    EXPECT_TRUE(contains(host[position].source, R"(const protocolScheme = JSON.parse('"http"');)")) << position;
    EXPECT_TRUE(contains(secure[position].source, R"(const protocolScheme = JSON.parse('"https"');)")) << position;
  }
}

// Values reach the scripts through JSON.parse, so their text is read as data and not as code. The
// expected strings have two layers of quotes: the single ones belong to the JavaScript literal,
// the double ones to the JSON string inside it.
TEST(PageScriptSet, TemplateValuesArriveAsData) {
  const auto scripts = build(host_inputs());
  ASSERT_EQ(scripts.size(), host_set_size);
  const std::string& world = scripts[bridge_world].source;
  EXPECT_TRUE(contains(world, R"(const __SHELL_INVOKE_KEY__ = JSON.parse('"HelloWorldHelloWorld"');)"));
  EXPECT_TRUE(contains(world, R"(const osName = JSON.parse('"linux"');)"));
  EXPECT_TRUE(contains(world, R"(JSON.parse('"plugin:__SHELL_CHANNEL__|fetch"'))"));
  EXPECT_TRUE(contains(world, R"(const callEvent = JSON.parse('"__SHELL_CALL__"');)"));
  // This value is code, an expression that begins with an arrow function, so it is not wrapped in
  // JSON.parse.
  EXPECT_TRUE(contains(scripts[invoke].source, "const processIpcMessage = (() => {"));
  EXPECT_TRUE(contains(scripts[invoke].source, R"(const callEvent = JSON.parse('"__SHELL_CALL__"');)"));

  const std::string& bundle_source = scripts[bundle].source;
  EXPECT_TRUE(contains(bundle_source, R"(deepFreeze(JSON.parse('{"pattern":"brownfield"}')))"));
  EXPECT_TRUE(contains(bundle_source, R"(const osName = JSON.parse('"linux"');)"));
  EXPECT_TRUE(contains(bundle_source, R"(JSON.parse('"__internal_unstable_listeners_object_id__"'))"));
  EXPECT_TRUE(contains(bundle_source, R"(JSON.parse('"__internal_unstable_listeners_function_id__"'))"));

  EXPECT_TRUE(contains(scripts[first_group].source, R"(sep: JSON.parse('"/"'), delimiter: JSON.parse('":"'))"));
  EXPECT_TRUE(contains(scripts[first_group + 1].source,
                       R"(const listenersObjectName = JSON.parse('"__internal_unstable_listeners_object_id__"');)"));
  EXPECT_TRUE(contains(scripts[first_group + 2].source, R"(const osName = JSON.parse('"linux"');)"));
  // The host inputs here are for Linux, so another system's name is checked on the group script
  // directly.
  EXPECT_TRUE(contains(window_group_script("macos"), R"(const osName = JSON.parse('"macos"');)"));
}

// Both settings are on so that the text they add is searched as well. render_template leaves a
// placeholder with an unknown key in place, so a forgotten value would show up by its prefix.
TEST(PageScriptSet, EveryPlaceholderIsFilled) {
  PageScriptInputs inputs = host_inputs();
  inputs.freeze_object_prototype = true;
  inputs.zoom_hotkeys_enabled = true;
  for (const auto& script : build(inputs)) {
    EXPECT_FALSE(contains(script.source, "__TEMPLATE_")) << script.source;
    EXPECT_FALSE(contains(script.source, "__RAW_")) << script.source;
  }
}

TEST(PageScriptSet, LabelsBecomeJsonStringLiterals) {
  struct Case {
    std::string label;
    std::string_view literal;
  };
  // Labels are written as JSON string literals without JSON.parse around them. Double quotes and
  // backslashes gain a backslash, a single quote needs none, and the UTF-8 bytes of U+00E9 and
  // U+2028 come out as ASCII escapes.
  const Case cases[] = {
      {"main", R"("main")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(back\slash)", R"("back\\slash")"},
      {"it's", R"("it's")"},
      {"caf\xC3\xA9 \xE2\x80\xA8", R"("caf\u00e9 \u2028")"},
  };
  for (const auto& c : cases) {
    PageScriptInputs inputs = host_inputs();
    inputs.window_label = c.label;
    inputs.webview_label = c.label + "-view";
    const auto scripts = build(inputs);
    ASSERT_EQ(scripts.size(), host_set_size);
    // Drops the closing quote, adds the suffix and closes the literal again, so "main" becomes
    // "main-view".
    const std::string view_literal = std::string(c.literal.substr(0, c.literal.size() - 1)) + "-view\"";
    EXPECT_TRUE(contains(scripts[metadata].source, "currentWindow: { label: " + std::string(c.literal) + " }"))
        << scripts[metadata].source;
    EXPECT_TRUE(contains(scripts[metadata].source, "currentWebview: { label: " + view_literal + " }"))
        << scripts[metadata].source;
  }
}

// The byte 0xFF never occurs in UTF-8, so this label cannot become a JSON string. The test
// bypasses build(), which would record the expected error as a failure.
TEST(PageScriptSet, LabelWithoutJsonFormIsAnError) {
  PageScriptInputs inputs = host_inputs();
  inputs.webview_label = "bad\xFF";
  EXPECT_FALSE(build_page_script_set(inputs).ok());
}

}  // namespace
}  // namespace tovrel::bridge
