#include "bridge/scripts/page_script_set.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/tests/host_page_scripts.hpp"

namespace tovrel::bridge {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

PageScriptInputs host_inputs() { return testing::host_script_inputs(); }

std::vector<platform::UserScript> build(const PageScriptInputs& inputs) {
  auto result = build_page_script_set(inputs);
  if (!result) {
    ADD_FAILURE() << result.error().message;
    return {};
  }
  return std::move(result).value();
}

TEST(PageScriptSet, HostSetHasTheFixedOrder) {
  const PageScriptInputs inputs = host_inputs();
  const auto scripts = build(inputs);
  ASSERT_EQ(scripts.size(), 9u);

  EXPECT_TRUE(contains(scripts[0].source, "window.webkit.messageHandlers.ipc"));
  EXPECT_TRUE(contains(scripts[1].source, "'isShell'"));
  EXPECT_EQ(scripts[2].source, inputs.invoke_script);
  EXPECT_TRUE(contains(scripts[3].source, "currentWebview"));
  EXPECT_TRUE(contains(scripts[4].source, "__SHELL_PATTERN__"));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scripts[5 + i].source, "(function () { " + inputs.command_group_scripts[i] + " })();") << i;
  }
  for (const auto& script : scripts) EXPECT_TRUE(script.main_frame_only);
}

TEST(PageScriptSet, OptionalPartsTakeTheirPlaces) {
  PageScriptInputs inputs = host_inputs();
  inputs.freeze_object_prototype = true;
  inputs.global_api_scripts = {"window.apiOne = 1;", "window.apiTwo = 2;"};
  inputs.extra_scripts = {"window.extra = 3;"};
  inputs.zoom_hotkeys_enabled = true;
  const auto scripts = build(inputs);
  ASSERT_EQ(scripts.size(), 13u);

  const std::string& bundle = scripts[4].source;
  const auto freeze = bundle.find("Object.freeze(Object.prototype);");
  ASSERT_NE(freeze, std::string::npos);
  EXPECT_LT(freeze, bundle.find("__SHELL_PATTERN__"));
  EXPECT_EQ(scripts[9].source, "window.apiOne = 1;");
  EXPECT_EQ(scripts[10].source, "window.apiTwo = 2;");
  EXPECT_EQ(scripts[11].source, "window.extra = 3;");
  EXPECT_TRUE(contains(scripts[12].source, "plugin:webview|set_webview_zoom"));
  for (const auto& script : scripts) EXPECT_TRUE(script.main_frame_only);
}

TEST(PageScriptSet, PartsFollowTheirSettings) {
  const auto host = build(host_inputs());
  ASSERT_EQ(host.size(), 9u);
  EXPECT_FALSE(contains(host[4].source, "Object.freeze(Object.prototype)"));
  for (const auto& script : host) EXPECT_FALSE(contains(script.source, "set_webview_zoom"));

  PageScriptInputs https = host_inputs();
  https.use_https_scheme = true;
  const auto secure = build(https);
  ASSERT_EQ(secure.size(), 9u);
  EXPECT_TRUE(contains(host[4].source, R"(const protocolScheme = JSON.parse('"http"');)"));
  EXPECT_TRUE(contains(secure[4].source, R"(const protocolScheme = JSON.parse('"https"');)"));
}

TEST(PageScriptSet, TemplateValuesArriveAsData) {
  const auto scripts = build(host_inputs());
  ASSERT_EQ(scripts.size(), 9u);
  const std::string& invoke = scripts[2].source;
  EXPECT_TRUE(contains(invoke, R"(const __SHELL_INVOKE_KEY__ = JSON.parse('"HelloWorldHelloWorld"');)"));
  EXPECT_TRUE(contains(invoke, R"(const osName = JSON.parse('"linux"');)"));
  EXPECT_TRUE(contains(invoke, R"(JSON.parse('"plugin:__SHELL_CHANNEL__|fetch"'))"));
  EXPECT_TRUE(contains(invoke, "const processIpcMessage = (() => {"));

  const std::string& bundle = scripts[4].source;
  EXPECT_TRUE(contains(bundle, R"(deepFreeze(JSON.parse('{"pattern":"brownfield"}')))"));
  EXPECT_TRUE(contains(bundle, R"(const osName = JSON.parse('"linux"');)"));
  EXPECT_TRUE(contains(bundle, R"(JSON.parse('"__internal_unstable_listeners_object_id__"'))"));
  EXPECT_TRUE(contains(bundle, R"(JSON.parse('"__internal_unstable_listeners_function_id__"'))"));

  EXPECT_TRUE(contains(scripts[5].source, R"(sep: JSON.parse('"/"'), delimiter: JSON.parse('":"'))"));
  EXPECT_TRUE(contains(scripts[6].source,
                       R"(const listenersObjectName = JSON.parse('"__internal_unstable_listeners_object_id__"');)"));
  EXPECT_TRUE(contains(scripts[7].source, R"(const osName = JSON.parse('"linux"');)"));
  EXPECT_TRUE(contains(window_group_script("macos"), R"(const osName = JSON.parse('"macos"');)"));
}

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
    ASSERT_EQ(scripts.size(), 9u);
    const std::string view_literal = std::string(c.literal.substr(0, c.literal.size() - 1)) + "-view\"";
    EXPECT_TRUE(contains(scripts[3].source, "currentWindow: { label: " + std::string(c.literal) + " }"))
        << scripts[3].source;
    EXPECT_TRUE(contains(scripts[3].source, "currentWebview: { label: " + view_literal + " }")) << scripts[3].source;
  }
}

TEST(PageScriptSet, LabelWithoutJsonFormIsAnError) {
  PageScriptInputs inputs = host_inputs();
  inputs.webview_label = "bad\xFF";
  EXPECT_FALSE(build_page_script_set(inputs).ok());
}

}  // namespace
}  // namespace tovrel::bridge
