// What a page's request for a new window opens under each rule of the main
// window, with the remote web application played by the loopback server.
#include <gtest/gtest.h>

#include <string>

#include "harness/host_test.hpp"
#include "harness/wait.hpp"
#include "pages/new_window_pages.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class NewWindowTest : public HostTest {
 protected:
  // Starts the host with `rule` on a page that opens /opened.html at once, and returns
  // what the opening page reported.
  std::optional<json> start_with_rule(const std::string& rule) {
    server().serve("/", html_page(embedded::e2e_new_window_opener_page()));
    server().serve("/opened.html", html_page(embedded::e2e_new_window_opened_page()));
    return start_host(E2E_NEW_WINDOW_HOST, "/?open=/opened.html", "opener", {{"TOVREL_TEST_NEW_WINDOW_RULE", rule}});
  }

  std::size_t window_count() { return x11().windows_of(host().pid()).size(); }
};

TEST_F(NewWindowTest, ShellWindowRuleOpensALabelledWindowThatFollowsItsPageTitle) {
  const auto opener = start_with_rule(R"({"action":"allowShellWindow"})");
  ASSERT_TRUE(opener);
  EXPECT_EQ((*opener)["got_window"], false) << "the opener's call gets no window object";
  const auto opened = expect_report("opened");
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)["label"], "main-created-0");
  EXPECT_TRUE(wait_until([&] { return !x11().windows_titled("Opened page").empty(); }, default_timeout));
  EXPECT_EQ(x11().windows_titled("Tovrel Terminal").size(), 1u) << "the main window keeps its title";
}

TEST_F(NewWindowTest, DefaultRuleOpensAPlainWindowWithoutThePageBridge) {
  ASSERT_TRUE(start_with_rule(R"({"action":"allowDefault"})"));
  const auto opened = expect_report("opened");
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)["label"], nullptr) << "a plain window has no label and no bridge";
  EXPECT_TRUE(wait_until([&] { return window_count() == 2; }, default_timeout));
}

TEST_F(NewWindowTest, AddressesOutsideTheRulesPatternsOpenNothing) {
  const auto opener = start_with_rule(R"({"action":"allowShellWindow","urls":["http://127.0.0.1:*/elsewhere/*"]})");
  ASSERT_TRUE(opener);
  EXPECT_EQ((*opener)["location"], "/") << "the page stays where it is";
  // The opened page would report within moments; its silence over a generous
  // wait, with the opener's own report already in, shows nothing opened.
  EXPECT_FALSE(server().wait_for_report("opened", quiet_period));
  EXPECT_EQ(window_count(), 1u);
}

}  // namespace
}  // namespace tovrel::e2e
