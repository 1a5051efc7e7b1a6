// A remote page that replaces every function it can reach, calls the bridge
// over every path, and has a frame reopen the top document, which makes the
// engine run the bridge's scripts a second time in the same window: the key
// shows up in nothing the page catches or can read, no bridge function gives
// its caller away, and the bridge still answers.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

// The frames that reopen the top document: an empty one the page drives, one
// with its own document inline, and an ordinary page of the same origin.
class BridgeSealedTest : public HostTest, public ::testing::WithParamInterface<std::string_view> {};

json refusal(std::string_view command) {
  return {{"outcome", "rejected"}, {"value", "Command " + std::string(command) + " not allowed by ACL"}};
}

TEST_P(BridgeSealedTest, AReopenedDocumentFindsNoKeyAndTheBridgeStillAnswers) {
  serve_sealed_page_scripts(server());
  server().serve("/reopener.html", {.body = "<!doctype html><script>const topDocument = parent.document;"
                                            "topDocument.open();"
                                            "topDocument.write('<!doctype html><p>reopened</p><script>"
                                            "window.afterReopen()</scr' + 'ipt>');"
                                            "topDocument.close();</script>",
                                    .content_type = "text/html; charset=utf-8"});
  const auto path =
      serve_bridge_page(server(), scheme_transport, "bridge_reopened.html", embedded::e2e_bridge_reopened_page());
  const auto report = start_host(E2E_HOST, path + "?frame=" + std::string(GetParam()), "sealed");
  ASSERT_TRUE(report);
  ASSERT_FALSE(report->contains("pageError")) << report->dump();

  EXPECT_GT(report->at("replaced").get<int>(), 1000) << "the page replaced few functions";
  EXPECT_GT(report->at("caught").get<int>(), 0);
  EXPECT_EQ(report->at("reopened"), "reopened") << "the frame did not reopen the top document";
  const json every_path = {{"json", refusal("plugin:window|set_title")},
                           {"raw", refusal("plugin:window|set_title")},
                           {"listen", refusal("plugin:event|listen")},
                           {"channel", {{"outcome", "rejected"}, {"value", "data not found"}}},
                           {"print", refusal("plugin:webview|print")}};
  EXPECT_EQ(report->at("overScheme"), every_path);
  EXPECT_EQ(report->at("afterReopenOverScheme"), every_path) << "the bridge stopped answering once reopened";
  EXPECT_EQ(report->at("forced").at("outcome"), "rejected");
  EXPECT_EQ(report->at("overMessage"), every_path);
  for (const auto& [name, outcome] : report->at("callers").items()) {
    EXPECT_EQ(outcome, "TypeError") << name << " gives its caller away";
  }
  EXPECT_GT(report->at("candidates").get<int>(), 0);
  EXPECT_EQ(report->at("answered"), json::array()) << "the page found the key";
}

INSTANTIATE_TEST_SUITE_P(Frames, BridgeSealedTest, ::testing::Values("blank", "srcdoc", "same"),
                         [](const ::testing::TestParamInfo<std::string_view>& frame) {
                           return std::string(frame.param);
                         });

}  // namespace
}  // namespace tovrel::e2e
