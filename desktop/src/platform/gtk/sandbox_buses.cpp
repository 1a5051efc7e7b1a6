#include "platform/gtk/sandbox_buses.hpp"

#include <gdk/gdkx.h>
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <system_error>

#include "web/text_encoding.hpp"

namespace tovrel::platform::gtk {
namespace {

constexpr const char* session_bus_variable = "DBUS_SESSION_BUS_ADDRESS";
// The engine, like the accessibility library, reads the accessibility bus
// from this variable before anything else.
constexpr const char* accessibility_bus_variable = "AT_SPI_BUS_ADDRESS";
// An address of no transport: the engine's proxy then binds no folder and
// only warns that it cannot connect, as it does on a machine without a bus.
constexpr const char* no_bus = "disabled:";
// Asking for the accessibility bus may start its launcher; one that does not
// answer in this time is taken as no bus, and the engine asks again itself.
constexpr int accessibility_bus_timeout_ms = 2000;

std::string x_display_accessibility_bus() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return {};
  GdkAtom property = gdk_atom_intern_static_string("AT_SPI_BUS");
  GdkAtom type = nullptr;
  gint format = 0;
  gint length = 0;
  guchar* data = nullptr;
  if (gdk_property_get(gdk_screen_get_root_window(gdk_display_get_default_screen(display)), property, GDK_NONE, 0, 4096,
                       FALSE, &type, &format, &length, &data) == FALSE) {
    return {};
  }
  std::string address(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  g_free(data);
  return address;
}

std::string session_accessibility_bus() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return {};
  }
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                                nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE,
                                                accessibility_bus_timeout_ms, nullptr, &error);
  g_object_unref(bus);
  if (reply == nullptr) {
    g_clear_error(&error);
    return {};
  }
  const gchar* value = nullptr;
  g_variant_get(reply, "(&s)", &value);
  std::string address = value != nullptr ? value : "";
  g_variant_unref(reply);
  return address;
}

// The accessibility bus the engine would find, in the engine's order.
std::string accessibility_bus() {
  if (const char* named = g_getenv(accessibility_bus_variable); named != nullptr && *named != '\0') return named;
  if (auto on_display = x_display_accessibility_bus(); !on_display.empty()) return on_display;
  return session_accessibility_bus();
}

}  // namespace

std::optional<std::string> unix_socket_path(std::string_view address) {
  std::string_view entry = address.substr(0, address.find(';'));
  constexpr std::string_view unix_transport = "unix:";
  if (!entry.starts_with(unix_transport)) return std::nullopt;
  entry.remove_prefix(unix_transport.size());
  while (!entry.empty()) {
    const auto comma = entry.find(',');
    const auto pair = entry.substr(0, comma);
    if (pair.starts_with("path=")) return web::percent_decode(pair.substr(5));
    if (comma == std::string_view::npos) break;
    entry.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

bool names_a_gone_folder(std::string_view address) {
  const auto path = unix_socket_path(address);
  if (!path || path->empty()) return false;
  std::error_code error;
  return !std::filesystem::is_directory(std::filesystem::path(*path).parent_path(), error);
}

void name_only_buses_the_sandbox_can_bind() {
  // The session bus first: the accessibility bus may be asked of it.
  if (const char* session = g_getenv(session_bus_variable); session != nullptr && names_a_gone_folder(session)) {
    g_setenv(session_bus_variable, no_bus, TRUE);
  }
  if (names_a_gone_folder(accessibility_bus())) g_setenv(accessibility_bus_variable, no_bus, TRUE);
}

}  // namespace tovrel::platform::gtk
