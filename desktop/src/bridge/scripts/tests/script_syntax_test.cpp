/*
 * Lets node judge the rendered text, which comparing strings cannot do. One test has `node
 * --check` parse each script without running it; the other evaluates the output of
 * json_parse_expression and compares what node prints with the value that went in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/page_script_set.hpp"
#include "bridge/scripts/template.hpp"
#include "bridge/scripts/tests/node_runner.hpp"

namespace tovrel::bridge {
namespace {

std::vector<std::string> every_rendered_script() {
  // The quoted label and the two enabled settings bring escaped text and the optional parts into
  // the syntax check.
  const PageScriptInputs inputs{
      .window_label = R"(a "quoted" \ label)",
      .webview_label = "main",
      .use_https_scheme = false,
      .freeze_object_prototype = true,
      .invoke_script = render_invoke_script("HelloWorldHelloWorld"),
      .command_group_scripts = {path_group_script(), event_group_script(), window_group_script(),
                                webview_group_script()},
      .global_api_scripts = {},
      .extra_scripts = {},
      .zoom_hotkeys_enabled = true,
  };
  auto result = build_page_script_set(inputs);
  std::vector<std::string> sources;
  // A failed build adds no sources, which the caller notices by the count.
  if (result) {
    for (const auto& script : result.value()) sources.push_back(script.source);
  }
  sources.push_back("(function () { " + window_group_script("macos") + " })();");
  return sources;
}

TEST(RenderedScripts, AreValidJavaScript) {
  const auto sources = every_rendered_script();
  // The 11 host scripts, the zoom script and the separate macOS window group make 13.
  ASSERT_EQ(sources.size(), 13u);
  for (const auto& source : sources) {
    const auto run = testing::run_node({"--check"}, {source});
    EXPECT_EQ(run.exit_status, 0) << run.output << "\n" << source;
  }
}

TEST(JsonParseExpression, EvaluatesToTheOriginalValue) {
  const nlohmann::json values[] = {
      "it's",
      R"(back\slash \\ and \" quote)",
      "</script><script>alert(1)</script>",
      "line\nbreak\u2028separator",
      nlohmann::json{{"nested", {{"quote", "'"}, {"list", {1, "\\", nullptr}}}}},
  };
  for (const auto& value : values) {
    const std::string expression = json_parse_expression(value.dump());
    const auto run = testing::run_node({}, {"process.stdout.write(JSON.stringify(" + expression + "));"});
    ASSERT_EQ(run.exit_status, 0) << run.output;
    EXPECT_EQ(nlohmann::json::parse(run.output), value) << expression;
  }
  // An indented dump has line breaks between its tokens, which a single-quoted JavaScript literal
  // can hold only as escapes.
  const auto pretty = testing::run_node(
      {}, {"process.stdout.write(JSON.stringify(" + json_parse_expression(values[4].dump(2)) + "));"});
  ASSERT_EQ(pretty.exit_status, 0) << pretty.output;
  EXPECT_EQ(nlohmann::json::parse(pretty.output), values[4]);
}

}  // namespace
}  // namespace tovrel::bridge
