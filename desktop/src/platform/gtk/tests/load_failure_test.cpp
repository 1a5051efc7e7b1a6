#include "platform/gtk/gtk_load_failure.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

namespace tovrel::platform::gtk {
namespace {

TEST(LoadFailureKind, SortsTheEnginesErrorsIntoWhatUsersAreTold) {
  struct Case {
    const char* reason;
    GQuark domain;
    gint code;
    LoadFailureKind kind;
    // The proxy the load went through; none when empty.
    const char* proxy = "";
  };
  const Case cases[] = {
      {"a refused connection", G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, LoadFailureKind::NotAnswering},
      {"a connection reset by the server", G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED, LoadFailureKind::NotAnswering},
      {"no route to the server", G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE, LoadFailureKind::NotAnswering},
      {"no network at all", G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, LoadFailureKind::Offline},
      {"no answer in time", G_IO_ERROR, G_IO_ERROR_TIMED_OUT, LoadFailureKind::TimedOut},
      {"a name that does not resolve", G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, LoadFailureKind::HostNotFound},
      {"a resolver that is down", G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE, LoadFailureKind::HostNotFound},
      {"a failed handshake", G_TLS_ERROR, G_TLS_ERROR_NOT_TLS, LoadFailureKind::SecureConnectionFailed},
      {"a certificate the handshake refused", G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE,
       LoadFailureKind::UntrustedCertificate},
      {"a cancelled socket", G_IO_ERROR, G_IO_ERROR_CANCELLED, LoadFailureKind::Stopped},
      {"a load another one replaced", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, LoadFailureKind::Stopped},
      {"a response turned into a download", WEBKIT_POLICY_ERROR,
       WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, LoadFailureKind::Stopped},
      {"a type the engine cannot show", WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE,
       LoadFailureKind::Stopped},
      {"a cancelled download", WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER,
       LoadFailureKind::Stopped},
      {"a port the engine never uses", WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT,
       LoadFailureKind::Other},
      {"an engine failure of its own", WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT, LoadFailureKind::Other},
      {"a domain nobody knows", g_quark_from_static_string("elsewhere"), 1, LoadFailureKind::Other},
      {"a proxy that refuses the connection to it", G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED,
       LoadFailureKind::ProxyRefused, "http://127.0.0.1:3128"},
      {"a proxy that turns the server away", G_IO_ERROR, G_IO_ERROR_PROXY_FAILED, LoadFailureKind::ProxyRefused,
       "http://127.0.0.1:3128"},
      {"a proxy that wants a password", G_IO_ERROR, G_IO_ERROR_PROXY_NEED_AUTH, LoadFailureKind::ProxyRefused,
       "http://127.0.0.1:3128"},
      {"a proxy that does not allow the address", G_IO_ERROR, G_IO_ERROR_PROXY_NOT_ALLOWED,
       LoadFailureKind::ProxyRefused, "http://127.0.0.1:3128"},
      {"a connection reset through a proxy", G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED, LoadFailureKind::NotAnswering,
       "http://127.0.0.1:3128"},
  };
  for (const auto& c : cases) {
    const GError error{c.domain, c.code, const_cast<gchar*>(c.reason)};
    EXPECT_EQ(load_failure_kind(error, c.proxy), c.kind) << c.reason;
  }
}

TEST(ShownProxy, NamesTheProxyWithoutItsPassword) {
  struct Case {
    const char* proxy;
    const char* shown;
  };
  const Case cases[] = {
      {"http://127.0.0.1:3128", "http://127.0.0.1:3128"},
      {"http://user:secret@proxy.example:3128/", "http://proxy.example:3128"},
      {"socks5://proxy.example:1080", "socks5://proxy.example:1080"},
      {"http://proxy.example", "http://proxy.example"},
      {"direct://", ""},
      {"not an address", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_proxy(c.proxy), c.shown) << c.proxy;
}

}  // namespace
}  // namespace tovrel::platform::gtk
