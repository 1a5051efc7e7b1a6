// What the remote page is given before its own scripts run, and what a page can do
// to it: the host flag and the bridge object stay as the host made them, and an
// iframe gets none of it.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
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

class BridgeGlobalsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    const auto frame = embedded::e2e_bridge_frame_page();
    server().serve("/bridge_frame.html", html_page(frame));
    const auto path =
        serve_bridge_page(server(), scheme_transport, "bridge_globals.html", embedded::e2e_bridge_globals_page());
    auto globals = start_host(E2E_HOST, path, "globals");
    ASSERT_TRUE(globals);
    globals_ = *globals;
  }

  // What the top frame reported about its globals.
  json globals_;
};

TEST_F(BridgeGlobalsTest, TheHostFlagAndTheBridgeObjectCannotBeReplacedOrRemoved) {
  EXPECT_EQ(globals_.at("isShell"), true);
  EXPECT_EQ(globals_.at("metadata"),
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
    EXPECT_EQ(globals_.at(property.owner).value(property.name, json()), locked_property)
        << property.owner << " " << property.name;
  }
}

TEST_F(BridgeGlobalsTest, AnIframeOfThePagesOwnOriginGetsNoneOfTheBridge) {
  auto frame = expect_report("frame-globals");
  ASSERT_TRUE(frame);
  for (const char* name : {"isShell", "__SHELL_INTERNALS__", "ipc", "__SHELL_EVENT_PLUGIN_INTERNALS__",
                           "__internal_unstable_listeners_function_id__"}) {
    EXPECT_EQ(frame->at("types").value(name, ""), "undefined") << name << " reached the iframe";
    EXPECT_NE(globals_.at("types").value(name, "undefined"), "undefined") << name << " is missing from the top frame";
  }
  EXPECT_EQ(frame->at("nativePrint"), true) << "the iframe's print function was replaced";
}

}  // namespace
}  // namespace tovrel::e2e
