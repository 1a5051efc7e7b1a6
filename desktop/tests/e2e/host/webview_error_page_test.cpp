// The host's page for a load that failed, as a user meets it: it never keeps the
// window from its app when a frame sent it elsewhere, it names a proxy that refused,
// it is dark on a dark desktop, and its tries leave one entry in the window's history.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "harness/host_test.hpp"
#include "harness/reserved_port.hpp"
#include "harness/wait.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

// What the README promises: a try at least this often while the server stays down.
constexpr std::chrono::milliseconds longest_retry_delay = std::chrono::seconds(30);

using ErrorPageTest = HostTest;

// "http://<host>:<port>/" for a port nothing answers at.
std::string address_of(std::string_view host, const ReservedPort& port) {
  return "http://" + std::string(host) + ":" + std::to_string(port.number()) + "/";
}

TEST_F(ErrorPageTest, AFrameThatSendsTheWindowOutsideTheAppCannotKeepItFromTheApp) {
  // The frame is of another origin: the page of another loopback server.
  auto framed = LoopbackServer::start();
  ASSERT_TRUE(framed) << framed.error();
  auto refusing = ReservedPort::take();
  ASSERT_TRUE(refusing) << refusing.error();
  const auto outside = address_of("127.0.0.1", *refusing);
  framed->serve("/sender", html_page(embedded::e2e_webview_top_sender_page()));
  server().serve("/", html_page(embedded::e2e_webview_framing_beacon_page()));
  const auto app = server().url("/?frame=" + framed->url("/sender?to=" + outside));
  ASSERT_TRUE(launch_host({E2E_HOST, app}));
  ASSERT_TRUE(expect_report("beacon"));
  ASSERT_TRUE(framed->wait_for_report("send", default_timeout)) << "the frame did not load";

  // While the app's server is down its tries fail too. Once one has, the page stands
  // for the app's own address; a host that tried the frame's address would say for
  // good that it is not part of the app. The page for the frame's address lasts only
  // until the first try, too short to read on a loaded machine, so the unit cases
  // check what it says.
  ASSERT_TRUE(server().pause());
  framed->serve("/sender", html_page(embedded::e2e_webview_beacon_page()));
  framed->pass_checkpoint("send", 1);
  ASSERT_TRUE(wait_for_page_text("Tovrel Terminal tries again by itself"));
  EXPECT_TRUE(wait_for_page_text(app)) << "the page does not say where its tries go";

  ASSERT_TRUE(server().resume());
  auto back = expect_report("beacon", longest_retry_delay + default_timeout);
  ASSERT_TRUE(back) << "the app did not come back within one try of its server answering";
  EXPECT_EQ((*back)["href"], app);
}

TEST_F(ErrorPageTest, ManyFailedTriesLeaveOneEntryInTheWindowsHistory) {
  server().serve("/", html_page(embedded::e2e_webview_beacon_page()));
  ASSERT_TRUE(server().pause());
  ASSERT_TRUE(launch_host({E2E_HOST, server().url("/")}));
  ASSERT_TRUE(wait_for_page_text("The server is not answering"));
  // Tries of both kinds fail: the user's, with the page's button, which has the focus,
  ASSERT_TRUE(input().send_keys(window(), "Return"));
  ASSERT_TRUE(wait_for_page_text("The server is not answering"));
  ASSERT_TRUE(input().send_keys(window(), "Return"));
  ASSERT_TRUE(wait_for_page_text("The server is not answering"));
  // and the host's own, which it promises after 1, 2 and 4 s. A slow machine that
  // made fewer still shows an entry that a try leaves behind.
  std::this_thread::sleep_for(std::chrono::seconds(8));

  ASSERT_TRUE(server().resume());
  auto back = expect_report("beacon", longest_retry_delay + default_timeout);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["history"], 1) << "the error page and its tries left entries behind";
}

TEST_F(ErrorPageTest, OnADarkDesktopThePageIsDark) {
  const auto directory = home().root() / "config" / "gtk-3.0";
  std::filesystem::create_directories(directory);
  std::ofstream(directory / "settings.ini") << "[Settings]\ngtk-application-prefer-dark-theme=true\n";
  auto refusing = ReservedPort::take();
  ASSERT_TRUE(refusing) << refusing.error();
  ASSERT_TRUE(launch_host({E2E_HOST, address_of("127.0.0.1", *refusing)}));
  ASSERT_TRUE(wait_for_page_text("The server is not answering"));

  // The middle of the window is the page's background, beside its centred text.
  const auto dark = [](const WindowImage& image) {
    const auto pixel = image.at(image.width / 8, image.height / 2);
    return pixel.red < 96 && pixel.green < 96 && pixel.blue < 96;
  };
  std::optional<WindowImage> shown;
  EXPECT_TRUE(wait_until([&] { return (shown = x11().capture(window())) && dark(*shown); }, default_timeout));
  ASSERT_TRUE(shown) << "the window could not be captured";
  const auto pixel = shown->at(shown->width / 8, shown->height / 2);
  EXPECT_TRUE(dark(*shown)) << "the page is drawn in " << int{pixel.red} << "," << int{pixel.green} << ","
                            << int{pixel.blue};
}

TEST_F(ErrorPageTest, AProxyThatRefusesIsNamedOnThePage) {
  auto proxy = ReservedPort::take();
  auto refusing = ReservedPort::take();
  ASSERT_TRUE(proxy) << proxy.error();
  ASSERT_TRUE(refusing) << refusing.error();
  // Without the proxy's refusal the address's own port would refuse, which the
  // page tells apart.
  ASSERT_TRUE(launch_host(
      {E2E_HOST, address_of("terminal.localhost", *refusing), {{"http_proxy", address_of("127.0.0.1", *proxy)}}}));
  ASSERT_TRUE(wait_for_page_text("The proxy refused the connection"));
  EXPECT_TRUE(wait_for_page_text("127.0.0.1:" + std::to_string(proxy->number()))) << "the page does not name the proxy";
}

}  // namespace
}  // namespace tovrel::e2e
