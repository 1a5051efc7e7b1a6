// Two web views of the shell, the main window's and one its page opened: a call
// that carries the other page's callback ids is answered in the web view that made
// it, never in the other one.
#include <gtest/gtest.h>

#include <string>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/new_window_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

const json refused_title_call = {{"error", "Command plugin:window|title not allowed by ACL"}};

class NewWindowCallbacksTest : public HostTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(NewWindowCallbacksTest, AnAnswerGoesOnlyToTheWebViewThatMadeTheCall) {
  server().serve("/", html_page(embedded::e2e_new_window_callbacks_opener_page()));
  serve_bridge_page(server(), GetParam(), "callbacks_opened.html", embedded::e2e_new_window_callbacks_opened_page());
  const auto ids = start_host(E2E_NEW_WINDOW_HOST, "/?transport=" + std::string(GetParam()), "opener",
                              {{"TOVREL_TEST_NEW_WINDOW_RULE", R"({"action":"allowShellWindow"})"}});
  ASSERT_TRUE(ids);

  auto opened = expect_report("opened");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->at("label"), "main-created-0");
  EXPECT_EQ(opened->at("got"), json::array({refused_title_call})) << "the caller's own web view missed its answer";

  server().pass_checkpoint("opener", 0);
  auto opener = expect_report("opener-callbacks");
  ASSERT_TRUE(opener);
  EXPECT_EQ(opener->at("got"), json::array({{{"error", "Command plugin:window|is_visible not allowed by ACL"}}}))
      << "the other web view's call was answered here";
}

INSTANTIATE_TEST_SUITE_P(Transports, NewWindowCallbacksTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

}  // namespace
}  // namespace tovrel::e2e
