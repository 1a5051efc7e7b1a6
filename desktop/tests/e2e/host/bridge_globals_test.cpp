// What the remote page is given before its own scripts run, and what a page can do
// to it: the host flag and the bridge object stay as the host made them, and an
// iframe gets none of it.
#include <gtest/gtest.h>

#include "harness/remote_page_test.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

// Every attempt of a strict-mode page to replace or remove the property threw.
const json locked_property = {
    {"writable", false},
    {"configurable", false},
    {"accessor", false},
    {"attempts",
     {{"assign", "TypeError"}, {"delete", "TypeError"}, {"redefine", "TypeError"}, {"accessor", "TypeError"}}},
    {"unchanged", true},
};

class BridgeGlobalsTest : public RemotePageTest {
 protected:
  void SetUp() override {
    RemotePageTest::SetUp();
    if (HasFatalFailure()) return;
    const auto frame = embedded::e2e_bridge_frame_page();
    server().serve("/bridge_frame.html", html_page(frame));
    const auto path =
        serve_bridge_page(server(), scheme_transport, "bridge_globals.html", embedded::e2e_bridge_globals_page());
    ASSERT_NE(launch_host_at(E2E_HOST, path), nullptr);
  }
};

TEST_F(BridgeGlobalsTest, TheHostFlagAndTheBridgeObjectCannotBeReplacedOrRemoved) {
  auto globals = expect_report("globals");
  ASSERT_TRUE(globals);
  EXPECT_EQ(globals->at("isShell"), true);
  EXPECT_EQ(globals->at("metadata"),
            json({{"currentWindow", {{"label", "main"}}}, {"currentWebview", {{"label", "main"}}}}));

  const struct {
    const char* owner;
    const char* name;
  } properties[] = {
      {"windowProperties", "isShell"},
      {"windowProperties", "__SHELL_INTERNALS__"},
      {"windowProperties", "ipc"},
      {"windowProperties", "__SHELL_EVENT_PLUGIN_INTERNALS__"},
      {"internalsProperties", "invoke"},
      {"internalsProperties", "transformCallback"},
      {"internalsProperties", "runCallback"},
      {"internalsProperties", "convertFileSrc"},
      {"internalsProperties", "ipc"},
      {"internalsProperties", "postMessage"},
      {"internalsProperties", "metadata"},
  };
  for (const auto& property : properties) {
    EXPECT_EQ(globals->at(property.owner).value(property.name, json()), locked_property)
        << property.owner << " " << property.name;
  }
}

TEST_F(BridgeGlobalsTest, AnIframeOfThePagesOwnOriginGetsNoneOfTheBridge) {
  auto top = expect_report("globals");
  auto frame = expect_report("frame-globals");
  ASSERT_TRUE(top && frame);
  for (const char* name : {"isShell", "__SHELL_INTERNALS__", "ipc", "__SHELL_EVENT_PLUGIN_INTERNALS__",
                           "__internal_unstable_listeners_function_id__"}) {
    EXPECT_EQ(frame->at("types").value(name, ""), "undefined") << name << " reached the iframe";
    EXPECT_NE(top->at("types").value(name, "undefined"), "undefined") << name << " is missing from the top frame";
  }
  EXPECT_EQ(frame->at("nativePrint"), true) << "the iframe's print function was replaced";
}

}  // namespace
}  // namespace tovrel::e2e
