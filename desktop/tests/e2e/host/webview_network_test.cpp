// The network between the host and its remote application: a load that cannot reach
// the server shows the host's own page, is tried again by itself and loads the app
// once the server answers; a certificate no one trusts stops at that page; and a
// proxy named in the environment, as a user's desktop sets it, carries the traffic.
#include <gtest/gtest.h>

#include "harness/fake_network_manager.hpp"
#include "harness/host_test.hpp"
#include "harness/loopback_proxy.hpp"
#include "harness/process_tree.hpp"
#include "harness/reserved_port.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;
using Transport = LoopbackServer::Transport;

// What the README promises: a try at least this often while the server stays down.
constexpr std::chrono::milliseconds longest_retry_delay = std::chrono::seconds(30);

class LoadFailureTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    server().serve("/", html_page(embedded::e2e_webview_beacon_page()));
  }

  // The app is back, without anyone touching the window, within one wait between two
  // tries and the time a page takes to load.
  std::optional<json> expect_app_back() { return expect_report("beacon", longest_retry_delay + default_timeout); }
};

TEST_F(LoadFailureTest, AHostStartedWithItsServerDownShowsItsPageThenLoadsTheAppOnceTheServerAnswers) {
  ASSERT_TRUE(server().pause());
  const auto address = server().url("/");
  ASSERT_TRUE(launch_host({E2E_HOST, address}));
  ASSERT_TRUE(wait_for_page_text("The server is not answering"));
  EXPECT_TRUE(wait_for_page_text(address)) << "the page does not name the address";
  EXPECT_TRUE(wait_for_page_text("Try again"));

  ASSERT_TRUE(server().resume());
  auto back = expect_app_back();
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["href"], address);
}

TEST_F(LoadFailureTest, AServerThatGoesAwayMidSessionGetsThePageAtTheNextLoadAndTheAppComesBack) {
  auto first = start_host(E2E_HOST, "/", "beacon");
  ASSERT_TRUE(first);
  ASSERT_TRUE(server().pause());
  // The reload after a crash is a load like a user's reload; the server is gone for both.
  ASSERT_GT(kill_web_processes(host().pid()), 0u) << "the host has no web process to kill";
  ASSERT_TRUE(wait_for_page_text("The server is not answering"));

  ASSERT_TRUE(server().resume());
  auto back = expect_app_back();
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["href"], (*first)["href"]);
  EXPECT_NE((*back)["load"], (*first)["load"]) << "the page was not loaded again";
}

TEST_F(LoadFailureTest, OfflineThePageSaysSoAndTheAppLoadsOnceTheNetworkAndTheServerAreBack) {
  auto network = FakeNetworkManager::start(home().root(), false);
  ASSERT_TRUE(network) << network.error();
  ASSERT_TRUE(server().pause());
  ASSERT_TRUE(launch_host({E2E_HOST, server().url("/"), network->environment()}));
  ASSERT_TRUE(wait_for_page_text("You are offline"));

  // With the network back the host sees that the server itself is down.
  network->set_connected(true);
  ASSERT_TRUE(wait_for_page_text("The server is not answering"));
  ASSERT_TRUE(server().resume());
  EXPECT_TRUE(expect_app_back());
}

TEST_F(LoadFailureTest, ACertificateNoOneTrustsStopsAtThePageWithNoWayPastIt) {
  auto secure = LoopbackServer::start(Transport::Https);
  ASSERT_TRUE(secure) << secure.error();
  secure->serve("/", html_page(embedded::e2e_webview_beacon_page()));
  ASSERT_TRUE(launch_host({E2E_HOST, secure->url("/")}));
  ASSERT_TRUE(wait_for_page_text("The server's certificate is not trusted"));

  // Trying again checks the certificate afresh, and it fails again: the page never
  // loads, whether the host tries by itself or the user presses the button.
  ASSERT_TRUE(input().send_keys(window(), "Return"));
  EXPECT_FALSE(secure->wait_for_report("beacon", quiet_period)) << "the untrusted page was shown";
  EXPECT_TRUE(wait_for_page_text("The server's certificate is not trusted"));
  EXPECT_TRUE(host().running());
}

struct ProxyCase {
  const char* variable;
  Transport transport;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const ProxyCase& proxy_case, std::ostream* out) { *out << proxy_case.variable; }

class SystemProxyTest : public HostTest, public ::testing::WithParamInterface<ProxyCase> {};

TEST_P(SystemProxyTest, ThePageLoadsThroughTheProxyTheEnvironmentNames) {
  const auto& proxy_case = GetParam();
  const bool https = proxy_case.transport == Transport::Https;
  auto app = LoopbackServer::start(proxy_case.transport);
  ASSERT_TRUE(app) << app.error();
  app->serve("/", html_page(embedded::e2e_webview_beacon_page()));
  auto proxy = LoopbackProxy::start(app->port());
  ASSERT_TRUE(proxy) << proxy.error();
  // The address's own port refuses every connection: only the proxy reaches the app.
  auto refusing = ReservedPort::take();
  ASSERT_TRUE(refusing) << refusing.error();
  const std::string authority = "terminal.localhost:" + std::to_string(refusing->number());
  const std::string address = std::string(https ? "https" : "http") + "://" + authority + "/";

  ASSERT_TRUE(launch_host({E2E_HOST, address, {{proxy_case.variable, proxy->url()}}, https}));
  auto loaded = app->wait_for_report("beacon", default_timeout);
  ASSERT_TRUE(loaded) << "the page did not load through the proxy";
  EXPECT_EQ((*loaded)["href"], address);
  const std::string request_line = https ? "CONNECT " + authority + " HTTP/1.1" : "GET " + address + " HTTP/1.1";
  EXPECT_TRUE(proxy->wait_for_request(request_line, std::chrono::milliseconds(0))) << request_line;
}

INSTANTIATE_TEST_SUITE_P(Variables, SystemProxyTest,
                         ::testing::Values(ProxyCase{"https_proxy", Transport::Https},
                                           ProxyCase{"http_proxy", Transport::Http}),
                         [](const ::testing::TestParamInfo<ProxyCase>& param) {
                           return std::string(param.param.variable);
                         });

}  // namespace
}  // namespace tovrel::e2e
