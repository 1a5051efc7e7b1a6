#include "platform/gtk/gtk_load_failure.hpp"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

namespace tovrel::platform::gtk {
namespace {

LoadFailureKind io_failure_kind(gint code) {
  switch (code) {
    case G_IO_ERROR_CANCELLED: return LoadFailureKind::Stopped;
    case G_IO_ERROR_NETWORK_UNREACHABLE: return LoadFailureKind::Offline;
    case G_IO_ERROR_CONNECTION_REFUSED:
    case G_IO_ERROR_HOST_UNREACHABLE:
    case G_IO_ERROR_CONNECTION_CLOSED: return LoadFailureKind::NotAnswering;
    case G_IO_ERROR_TIMED_OUT: return LoadFailureKind::TimedOut;
    default: return LoadFailureKind::Other;
  }
}

}  // namespace

LoadFailureKind load_failure_kind(const GError& error) {
  if (error.domain == G_IO_ERROR) return io_failure_kind(error.code);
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

}  // namespace tovrel::platform::gtk
