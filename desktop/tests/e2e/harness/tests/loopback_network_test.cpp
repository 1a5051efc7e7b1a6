// The harness's stand-ins for a network that fails: a server that goes down and comes
// back on its port, HTTPS with the test certificate, and the proxy, checked from the
// test's own thread with a client whose connections outlive single requests, as a
// browser's do.
#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <string>

#include "harness/glib_ptr.hpp"
#include "harness/loopback_proxy.hpp"
#include "harness/loopback_server.hpp"
#include "harness/reserved_port.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using namespace std::chrono_literals;
using Transport = LoopbackServer::Transport;

GObjectPtr<GTlsCertificate> test_certificate() {
  const auto pem = embedded::e2e_test_certificate();
  return GObjectPtr<GTlsCertificate>(g_tls_certificate_new_from_pem(reinterpret_cast<const char*>(pem.data()),
                                                                    static_cast<gssize>(pem.size()), nullptr));
}

// Trusts the test certificate alone, which no system database holds.
gboolean accept_test_certificate(SoupMessage*, GTlsCertificate* offered, GTlsCertificateFlags, gpointer) {
  return g_tls_certificate_is_same(offered, test_certificate().get());
}

// The body of a GET of `url` through `session`, or the client's error.
Expected<std::string> get(SoupSession* session, const std::string& url) {
  GObjectPtr<SoupMessage> message(soup_message_new("GET", url.c_str()));
  g_signal_connect(message.get(), "accept-certificate", G_CALLBACK(accept_test_certificate), nullptr);
  GError* raw_error = nullptr;
  GBytesPtr answer(soup_session_send_and_read(session, message.get(), nullptr, &raw_error));
  GErrorPtr error(raw_error);
  if (error) return Failure{error->message};
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(answer.get(), &size));
  return std::string(data != nullptr ? data : "", size);
}

// A client that goes through `proxy` when one is named.
GObjectPtr<SoupSession> client(const std::string& proxy = {}) {
  GObjectPtr<SoupSession> session(soup_session_new());
  if (!proxy.empty()) {
    GObjectPtr<GProxyResolver> resolver(g_simple_proxy_resolver_new(proxy.c_str(), nullptr));
    soup_session_set_proxy_resolver(session.get(), resolver.get());
  }
  return session;
}

TEST(LoopbackServerPause, RefusesEveryConnectionWhilePausedAndServesAgainOnTheSamePort) {
  auto server = LoopbackServer::start();
  ASSERT_TRUE(server) << server.error();
  server->serve("/", {.body = "up"});
  auto session = client();
  ASSERT_TRUE(get(session.get(), server->url("/")));

  auto paused = server->pause();
  ASSERT_TRUE(paused) << paused.error();
  EXPECT_EQ(*paused, server->port());
  // The client's kept-alive connection is gone too, as with a server that stopped.
  const auto refused = get(session.get(), server->url("/"));
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("refused"), std::string::npos) << refused.error();

  auto resumed = server->resume();
  ASSERT_TRUE(resumed) << resumed.error();
  EXPECT_EQ(*resumed, server->port());
  auto back = get(session.get(), server->url("/"));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, "up");
}

TEST(LoopbackServerHttps, ShowsTheTestCertificate) {
  auto server = LoopbackServer::start(Transport::Https);
  ASSERT_TRUE(server) << server.error();
  server->serve("/", {.body = "secure"});
  EXPECT_EQ(server->url("/"), "https://127.0.0.1:" + std::to_string(server->port()) + "/");
  auto answer = get(client().get(), server->url("/"));
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, "secure");
}

TEST(LoopbackProxy, TakesTunnelsAndPlainRequestsForAnyAddressToItsServerAndNotesThem) {
  struct Case {
    Transport transport;
    const char* scheme;
    const char* noted_method;
  };
  for (const Case& c : {Case{Transport::Http, "http", "GET"}, Case{Transport::Https, "https", "CONNECT"}}) {
    auto server = LoopbackServer::start(c.transport);
    ASSERT_TRUE(server) << server.error();
    server->serve("/page", {.body = "through"});
    auto proxy = LoopbackProxy::start(server->port());
    ASSERT_TRUE(proxy) << proxy.error();
    auto refusing = ReservedPort::take();
    ASSERT_TRUE(refusing) << refusing.error();
    const std::string authority = "terminal.localhost:" + std::to_string(refusing->number());
    const std::string url = std::string(c.scheme) + "://" + authority + "/page";

    auto direct = get(client().get(), url);
    EXPECT_FALSE(direct) << c.scheme << ": the address's own port answered";
    auto answer = get(client(proxy->url()).get(), url);
    ASSERT_TRUE(answer) << c.scheme << ": " << answer.error();
    EXPECT_EQ(*answer, "through") << c.scheme;
    const std::string noted =
        std::string(c.noted_method) + " " + (c.transport == Transport::Http ? url : authority) + " HTTP/1.1";
    EXPECT_TRUE(proxy->wait_for_request(noted, 0ms)) << noted;
    EXPECT_FALSE(proxy->wait_for_request(noted, 0ms)) << c.scheme << ": a noted request is taken once";
  }
}

}  // namespace
}  // namespace tovrel::e2e
