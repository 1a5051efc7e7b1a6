/*
 * Retries a synchronous GLib bus connection through wait_until(), keeping the last attempt's error
 * so that the final failure can say why.
 */
#include "harness/bus_connection.hpp"

#include "harness/wait.hpp"

namespace tovrel::e2e {

Expected<GObjectPtr<GDBusConnection>> connect_to_bus(const std::string& address, std::chrono::milliseconds timeout) {
  GError* raw_error = nullptr;
  GObjectPtr<GDBusConnection> connection;
  wait_until(
      [&] {
        // Each attempt must start with a null error, since GLib does not allow one error to be set
        // over another.
        g_clear_error(&raw_error);
        connection.reset(g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &raw_error));
        return connection != nullptr;
      },
      timeout);
  GErrorPtr error(raw_error);
  if (!connection) return Failure{"cannot reach the bus at " + address + ": " + (error ? error->message : "")};
  return connection;
}

}  // namespace tovrel::e2e
