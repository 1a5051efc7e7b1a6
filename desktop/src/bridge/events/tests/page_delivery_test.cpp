#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bridge/events/event_scripts.hpp"
#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/page_script_set.hpp"
#include "bridge/scripts/tests/node_runner.hpp"

namespace tovrel::bridge {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

nlohmann::json host_page() {
  const PageScriptInputs inputs{
      .window_label = "main",
      .webview_label = "main",
      .use_https_scheme = false,
      .freeze_object_prototype = false,
      .invoke_script = render_invoke_script("HelloWorldHelloWorld"),
      .command_group_scripts = {path_group_script(), event_group_script(), window_group_script(),
                                webview_group_script()},
      .global_api_scripts = {},
      .extra_scripts = {},
      .zoom_hotkeys_enabled = false,
  };
  nlohmann::json sources = nlohmann::json::array();
  auto result = build_page_script_set(inputs);
  if (auto* scripts = std::get_if<std::vector<platform::UserScript>>(&result)) {
    for (const auto& script : *scripts) sources.push_back(script.source);
  }
  return sources;
}

// The listen and delivery scripts the host evaluates, run against the page
// scripts that receive them.
TEST(PageDelivery, ListenedEventsReachThePageCallbacks) {
  if (!testing::node_available()) GTEST_SKIP() << "node is not installed";
  const std::uint32_t five_and_six[] = {5, 6};
  const std::uint32_t nine[] = {9};
  const nlohmann::json events{
      {"listen_window_5", listen_script("ping", 5, EmitTarget::labelled(EmitTarget::Kind::Window, "main"), 77)},
      {"listen_any_6", listen_script("ping", 6, EmitTarget::any(), 78)},
      {"listen_constructor_9", listen_script("constructor", 9, EmitTarget::any(), 79)},
      {"deliver_ping_5_6", delivery_script("ping", R"({"n":1})", five_and_six)},
      {"deliver_constructor_9", delivery_script("constructor", "null", nine)},
  };
  const nlohmann::json pages{{"host", host_page()}, {"events", events}};
  const auto run = testing::run_node({}, {read_file(TOVREL_FAKE_PAGE_JS), read_file(TOVREL_EVENT_SCENARIOS_JS),
                                          pages.dump()});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tovrel::bridge
