// What a page's request for a new window opens under each rule of the main
// window, with the remote web application played by the loopback server.
#include <gtest/gtest.h>

#include <string>

#include "harness/desktop_test.hpp"
#include "harness/wait.hpp"
#include "pages/pages.hpp"

namespace tovrel::embedded {
std::span<const std::uint8_t> e2e_new_window_opener_page();
std::span<const std::uint8_t> e2e_new_window_opened_page();
}  // namespace tovrel::embedded

namespace tovrel::e2e {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class NewWindowTest : public DesktopTest {
 protected:
  // Starts the host with rule on a page that opens /opened.html at once.
  ChildProcess* launch_with_rule(const std::string& rule) {
    server().serve("/", html_page(embedded::e2e_new_window_opener_page()));
    server().serve("/opened.html", html_page(embedded::e2e_new_window_opened_page()));
    return launch(E2E_NEW_WINDOW_HOST, {},
                  {{"TOVREL_TEST_REMOTE_URL", server().url("/?open=/opened.html")},
                   {"TOVREL_TEST_NEW_WINDOW_RULE", rule}});
  }

  std::size_t windows_of(const ChildProcess& host) { return x11().windows_of(host.pid()).size(); }
};

TEST_F(NewWindowTest, ShellWindowRuleOpensALabelledWindowThatFollowsItsPageTitle) {
  auto* host = launch_with_rule(R"({"action":"allowShellWindow"})");
  ASSERT_NE(host, nullptr);
  const auto opener = server().wait_for_report("opener", default_timeout);
  ASSERT_TRUE(opener);
  EXPECT_EQ((*opener)["got_window"], false) << "the opener's call gets no window object";
  const auto opened = server().wait_for_report("opened", default_timeout);
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)["label"], "main-created-0");
  EXPECT_TRUE(wait_until([&] { return !x11().windows_titled("Opened page").empty(); }, default_timeout));
  EXPECT_EQ(x11().windows_titled("Tovrel Terminal").size(), 1u) << "the main window keeps its title";
}

TEST_F(NewWindowTest, DefaultRuleOpensAPlainWindowWithoutThePageBridge) {
  auto* host = launch_with_rule(R"({"action":"allowDefault"})");
  ASSERT_NE(host, nullptr);
  const auto opened = server().wait_for_report("opened", default_timeout);
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)["label"], nullptr) << "a plain window has no label and no bridge";
  EXPECT_TRUE(wait_until([&] { return windows_of(*host) == 2; }, default_timeout));
}

TEST_F(NewWindowTest, AddressesOutsideTheRulesPatternsOpenNothing) {
  auto* host = launch_with_rule(R"({"action":"allowShellWindow","urls":["http://127.0.0.1:*/elsewhere/*"]})");
  ASSERT_NE(host, nullptr);
  const auto opener = server().wait_for_report("opener", default_timeout);
  ASSERT_TRUE(opener);
  EXPECT_EQ((*opener)["location"], "/") << "the page stays where it is";
  // The opened page would report within moments; its silence over a generous
  // wait, with the opener's own report already in, shows nothing opened.
  EXPECT_FALSE(server().wait_for_report("opened", 3s));
  EXPECT_EQ(windows_of(*host), 1u);
}

}  // namespace
}  // namespace tovrel::e2e
