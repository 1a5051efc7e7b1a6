#include "platform/gtk/gtk_single_instance.hpp"

#include <memory>
#include <utility>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_launching_application.hpp"

namespace tovrel::platform::gtk {
namespace {

InstanceClaim unavailable(std::string reason, const std::string& detail) {
  if (!detail.empty()) reason += " (" + detail + ")";
  return {InstanceClaim::Outcome::Unavailable, std::move(reason)};
}

void on_activate(GApplication*, gpointer events) { static_cast<ApplicationEvents*>(events)->did_reopen(); }

}  // namespace

GtkSingleInstance::GtkSingleInstance()
    : session_bus_(std::async(
          std::launch::async,
          [] {
            GErrorPtr error;
            // GLib keeps one connection per process, so GApplication takes this one.
            SessionBus bus{GObjectPtr<GDBusConnection>::adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, out(error))),
                           {}};
            if (error) bus.error = error->message;
            return bus;
          })),
      launch_token_(read_launch_token()) {}

InstanceClaim GtkSingleInstance::claim(const std::string& application_id, ApplicationEvents& events) {
  // Without a bus GApplication quietly runs as an ordinary program; asking for
  // the bus first tells that apart, and why.
  const SessionBus bus = session_bus_.get();
  if (!bus.connection) return unavailable("no D-Bus session bus", bus.error);
  if (g_application_id_is_valid(application_id.c_str()) == FALSE) {
    return unavailable("\"" + application_id + "\" is no D-Bus application identifier", {});
  }

  application_ = GObjectPtr<GtkApplication>::adopt(new_launching_application(application_id, std::move(launch_token_)));
  auto* application = G_APPLICATION(application_.get());
  g_signal_connect(application, "activate", G_CALLBACK(on_activate), &events);
  GErrorPtr error;
  const gboolean registered = g_application_register(application, nullptr, out(error));
  if (registered == FALSE) {
    application_ = {};
    return unavailable("cannot register on the D-Bus session bus", error ? error->message : "");
  }
  if (g_application_get_is_remote(application) == FALSE) return {InstanceClaim::Outcome::Sole, {}};

  // The running process presents its window, with the launcher's token; this
  // one only has to make sure the request has left before it ends.
  g_application_activate(application);
  g_dbus_connection_flush_sync(bus.connection.get(), nullptr, nullptr);
  return {InstanceClaim::Outcome::AlreadyRunning, {}};
}

}  // namespace tovrel::platform::gtk
