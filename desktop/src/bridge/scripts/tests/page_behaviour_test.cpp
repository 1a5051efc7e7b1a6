#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/page_script_set.hpp"
#include "bridge/scripts/tests/node_runner.hpp"

namespace tovrel::bridge {
namespace {

std::string read_test_script(const std::string& name) {
  std::ifstream file(std::string(TOVREL_PAGE_TEST_JS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

nlohmann::json page(std::string_view os_name, bool tuned) {
  const PageScriptInputs inputs{
      .window_label = "main",
      .webview_label = "main",
      .use_https_scheme = false,
      .freeze_object_prototype = tuned,
      .invoke_script = render_invoke_script("HelloWorldHelloWorld"),
      .command_group_scripts = {path_group_script(), event_group_script(), window_group_script(os_name),
                                webview_group_script()},
      .global_api_scripts = {},
      .extra_scripts = {},
      .zoom_hotkeys_enabled = tuned,
  };
  nlohmann::json sources = nlohmann::json::array();
  auto result = build_page_script_set(inputs);
  if (auto* scripts = std::get_if<std::vector<platform::UserScript>>(&result)) {
    for (const auto& script : *scripts) sources.push_back(script.source);
  }
  return sources;
}

// The scenarios drive the rendered scripts in fake documents: calls over the
// custom scheme and the fallback, callbacks, drag regions, print and zoom.
TEST(PageScripts, BehaveInAFakeDocument) {
  if (!testing::node_available()) GTEST_SKIP() << "node is not installed";
  const nlohmann::json pages{{"host", page("linux", false)}, {"tuned", page("linux", true)}, {"macos", page("macos", false)}};
  const auto run = testing::run_node(
      {}, {read_test_script("fake_page.js"), read_test_script("page_scripts.scenarios.js"), pages.dump()});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tovrel::bridge
