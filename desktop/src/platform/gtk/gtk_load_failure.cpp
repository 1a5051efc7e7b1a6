#include "platform/gtk/gtk_load_failure.hpp"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_web_context.hpp"

namespace tovrel::platform::gtk {
namespace {

LoadFailureKind io_failure_kind(gint code, std::string_view proxy) {
  switch (code) {
    case G_IO_ERROR_CANCELLED: return LoadFailureKind::Stopped;
    case G_IO_ERROR_NETWORK_UNREACHABLE: return LoadFailureKind::Offline;
    case G_IO_ERROR_CONNECTION_REFUSED:
      return proxy.empty() ? LoadFailureKind::NotAnswering : LoadFailureKind::ProxyRefused;
    case G_IO_ERROR_HOST_UNREACHABLE:
    case G_IO_ERROR_CONNECTION_CLOSED: return LoadFailureKind::NotAnswering;
    case G_IO_ERROR_TIMED_OUT: return LoadFailureKind::TimedOut;
    case G_IO_ERROR_PROXY_FAILED:
    case G_IO_ERROR_PROXY_AUTH_FAILED:
    case G_IO_ERROR_PROXY_NEED_AUTH:
    case G_IO_ERROR_PROXY_NOT_ALLOWED: return LoadFailureKind::ProxyRefused;
    default: return LoadFailureKind::Other;
  }
}

// The proxy the engine takes for uri: the web view's own, or else the one the
// system's resolver names, which is the one the engine's network process asks
// too. The lookup may wait on the resolver, so it is made only for an error
// that a proxy can explain.
std::string proxy_for(WebKitWebView* view, const char* uri) {
  if (const char* own = own_proxy_of(webkit_web_view_get_context(view))) return shown_proxy(own);
  GStrvPtr proxies(g_proxy_resolver_lookup(g_proxy_resolver_get_default(), uri, nullptr, nullptr));
  return proxies && proxies.get()[0] != nullptr ? shown_proxy(proxies.get()[0]) : std::string();
}

// Whether the error is one that a proxy's refusal gives, were the load going through one.
bool a_proxy_may_explain(const GError& error) {
  constexpr std::string_view some_proxy = "a proxy";
  return error.domain == G_IO_ERROR && io_failure_kind(error.code, some_proxy) == LoadFailureKind::ProxyRefused;
}

}  // namespace

LoadFailureKind load_failure_kind(const GError& error, std::string_view proxy) {
  if (error.domain == G_IO_ERROR) return io_failure_kind(error.code, proxy);
  if (error.domain == G_RESOLVER_ERROR) return LoadFailureKind::HostNotFound;
  if (error.domain == G_TLS_ERROR) {
    return error.code == G_TLS_ERROR_BAD_CERTIFICATE ? LoadFailureKind::UntrustedCertificate
                                                     : LoadFailureKind::SecureConnectionFailed;
  }
  // A download, a type the engine cannot show or a navigation the host turned
  // away ends the load on purpose; so does one that another load replaced. A
  // port the engine never connects to stays a failure: no try will get through.
  if (error.domain == WEBKIT_POLICY_ERROR) {
    return error.code == WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT ? LoadFailureKind::Other
                                                                        : LoadFailureKind::Stopped;
  }
  if (error.domain == WEBKIT_DOWNLOAD_ERROR || error.domain == WEBKIT_PLUGIN_ERROR) return LoadFailureKind::Stopped;
  if (error.domain == WEBKIT_NETWORK_ERROR && error.code == WEBKIT_NETWORK_ERROR_CANCELLED) {
    return LoadFailureKind::Stopped;
  }
  return LoadFailureKind::Other;
}

std::string shown_proxy(std::string_view proxy_uri) {
  const std::string text(proxy_uri);
  GUriPtr parsed(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr));
  if (!parsed || g_uri_get_host(parsed.get()) == nullptr || g_strcmp0(g_uri_get_scheme(parsed.get()), "direct") == 0)
    return {};
  GCharPtr joined(g_uri_join(G_URI_FLAGS_NONE, g_uri_get_scheme(parsed.get()), nullptr, g_uri_get_host(parsed.get()),
                             g_uri_get_port(parsed.get()), "", nullptr, nullptr));
  return joined.get();
}

LoadFailure describe_load_failure(WebKitWebView* view, const char* uri, const GError& error) {
  const std::string address = uri != nullptr ? uri : "";
  const std::string proxy = a_proxy_may_explain(error) ? proxy_for(view, address.c_str()) : std::string();
  return {address, load_failure_kind(error, proxy), error.message, proxy};
}

}  // namespace tovrel::platform::gtk
