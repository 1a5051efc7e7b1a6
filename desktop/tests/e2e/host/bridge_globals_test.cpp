// What the remote page is given before its own scripts run, and what a page can do
// to it: the host flag and the bridge object stay as the host made them, and no
// iframe, whatever its origin or source, gets any of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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
    // Another origin for an iframe: the same pages from a server on another port.
    auto other = LoopbackServer::start();
    ASSERT_TRUE(other) << other.error();
    other_server_.emplace(std::move(*other));
    serve_json(server(), "/frames.json", {{"otherOrigin", other_server_->url("")}});
    for (auto* each : {&server(), &*other_server_})
      each->serve("/bridge_frame.html", html_page(embedded::e2e_bridge_frame_page()));
    serve_probe_script(*other_server_);
    const auto path =
        serve_bridge_page(server(), scheme_transport, "bridge_globals.html", embedded::e2e_bridge_globals_page());
    auto globals = start_host(E2E_HOST, path, "globals");
    ASSERT_TRUE(globals);
    globals_ = *globals;
  }

  // What the top frame reported about its globals.
  json globals_;
  std::optional<LoopbackServer> other_server_;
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
      {"windowProperties", "__internal_unstable_listeners_function_id__"},
      {"internalsProperties", "invoke"},
      {"internalsProperties", "transformCallback"},
      {"internalsProperties", "runCallback"},
      {"internalsProperties", "convertFileSrc"},
      {"internalsProperties", "ipc"},
      {"internalsProperties", "postMessage"},
      {"internalsProperties", "metadata"},
      // window.ipc is the message transport; replacing its function would hand the
      // page every message sent through it.
      {"ipcProperties", "postMessage"},
      {"eventInternalsProperties", "unregisterListener"},
  };
  for (const auto& property : properties) {
    EXPECT_EQ(globals_.at(property.owner).value(property.name, json()), locked_property)
        << property.owner << " " << property.name;
  }
  // A page script's own top-level declaration of a global's name is refused, so the
  // name keeps meaning the host's value in every later script.
  for (const char* name : {"isShell", "__SHELL_INTERNALS__", "ipc"}) {
    EXPECT_EQ(globals_.at("shadowing").value(name, json()), json({{"declaration", "SyntaxError"}, {"unchanged", true}}))
        << name;
  }
  EXPECT_EQ(globals_.at("callAfter"),
            json({{"outcome", "rejected"}, {"value", "Command plugin:window|title not allowed by ACL"}}))
      << "the bridge stopped working after the page's attempts";
}

TEST_F(BridgeGlobalsTest, NoIframeOfAnyKindGetsAnyOfTheBridge) {
  const std::vector<std::string> kinds = {"same-origin", "sandboxed", "srcdoc", "data", "blob", "other-origin"};
  std::map<std::string, json> frames;
  // The frame of the other origin reports to the server it came from.
  for (std::size_t index = 0; index < kinds.size(); ++index) {
    auto frame = index + 1 < kinds.size() ? expect_report("frame-globals")
                                          : other_server_->wait_for_report("frame-globals", default_timeout);
    ASSERT_TRUE(frame) << "only these frames reported: " << json(frames).dump();
    frames[frame->at("kind").get<std::string>()] = *frame;
  }
  for (const auto& kind : kinds) {
    ASSERT_EQ(frames.count(kind), 1u) << "no report from the " << kind << " frame";
    const auto& frame = frames.at(kind);
    for (const char* name : {"isShell", "__SHELL_INTERNALS__", "ipc", "__SHELL_EVENT_PLUGIN_INTERNALS__",
                             "__internal_unstable_listeners_function_id__"}) {
      EXPECT_EQ(frame.at("types").value(name, ""), "undefined") << name << " reached the " << kind << " frame";
      EXPECT_NE(globals_.at("types").value(name, "undefined"), "undefined") << name << " is missing from the top frame";
    }
    EXPECT_EQ(frame.at("nativePrint"), true) << "the " << kind << " frame's print function was replaced";
  }
}

}  // namespace
}  // namespace tovrel::e2e
