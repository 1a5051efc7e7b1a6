#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/page_script_set.hpp"
#include "bridge/scripts/tests/host_page_scripts.hpp"
#include "bridge/scripts/tests/node_runner.hpp"

namespace tovrel::bridge {
namespace {

std::string read_test_script(const std::string& name) {
  return testing::read_text_file(std::string(TOVREL_PAGE_TEST_JS_DIR) + "/" + name);
}

nlohmann::json page(std::string_view os_name, bool tuned) {
  auto inputs = testing::host_script_inputs(os_name);
  inputs.freeze_object_prototype = tuned;
  inputs.zoom_hotkeys_enabled = tuned;
  return testing::rendered_sources(inputs);
}

// The scenarios drive the rendered scripts in fake documents: calls over the
// custom scheme and the fallback, callbacks, drag regions, print and zoom.
TEST(PageScripts, BehaveInAFakeDocument) {
  const nlohmann::json pages{{"host", page("linux", false)},
                             {"tuned", page("linux", true)},
                             {"macos", page("macos", false)},
                             {"hostileScript", read_test_script("hostile_page.js")}};
  const auto run = testing::run_node(
      {}, {read_test_script("fake_page.js"), read_test_script("page_scripts.scenarios.js"), pages.dump()});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tovrel::bridge
