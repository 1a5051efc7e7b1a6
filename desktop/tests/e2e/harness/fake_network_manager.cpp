/*
 * Plays the network service on a private message bus from a GLib main loop that runs on a thread
 * of its own. Starting goes in order: the bus, then the thread, which connects, registers the
 * object, takes the service's name and reports the result through a promise the starter waits on.
 * After that, property reads are answered on the service thread, while changes are signalled from
 * the caller's thread. The two sides share the connected flag, from which both reported numbers
 * are worked out. Destruction stops the loop and joins the thread before the connection and the
 * bus go.
 */
#include "harness/fake_network_manager.hpp"

#include <gio/gio.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

#include "harness/bus_connection.hpp"
#include "harness/glib_ptr.hpp"
#include "harness/message_bus.hpp"

namespace tovrel::e2e {
namespace {

// Both the bus name and the interface name, so it has to match the interface in the XML below.
constexpr const char* service_name = "org.freedesktop.NetworkManager";
constexpr const char* object_path = "/org/freedesktop/NetworkManager";
constexpr std::chrono::seconds start_timeout{30};

// The part of the service's interface a network monitor reads: its overall state, its
// connectivity, and its own change signal beside the standard one.
constexpr const char* introspection = R"(
<node>
  <interface name="org.freedesktop.NetworkManager">
    <property name="State" type="u" access="read"/>
    <property name="Connectivity" type="u" access="read"/>
    <signal name="PropertiesChanged"><arg type="a{sv}"/></signal>
  </interface>
</node>)";

// The service's numbers for "connected to the internet" and "disconnected".
constexpr guint32 state_connected_global = 70;
constexpr guint32 state_disconnected = 20;
constexpr guint32 connectivity_full = 4;
constexpr guint32 connectivity_none = 1;

}  // namespace

// Owns the bus, the connection and the thread. It stays at one address behind a unique_ptr, which
// matters because the thread and the registered object both hold its raw pointer.
class FakeNetworkManager::Service {
 public:
  Service(MessageBus bus, bool connected) : bus_(std::move(bus)), connected_(connected) {}

  // context_ is set only once registering has succeeded; after a failed registration it is null,
  // and the thread ends without a loop to quit. The join comes before any member is destroyed,
  // since serve() uses connection_ and registration_ until its end.
  ~Service() {
    if (context_ != nullptr) {
      g_main_context_invoke(
          context_,
          [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
          },
          loop_);
    }
    if (thread_.joinable()) thread_.join();
  }

  const std::string& address() const { return bus_.address(); }

  Expected<bool> start() {
    std::promise<std::optional<std::string>> started;
    auto result = started.get_future();
    thread_ = std::thread([this, &started] { serve(started); });
    if (result.wait_for(start_timeout) != std::future_status::ready)
      return Failure{"the network service did not start"};
    // An empty optional means success; otherwise it holds the reason, passed on as the Failure.
    if (auto failure = result.get()) return Failure{*failure};
    return true;
  }

  void set_connected(bool connected) {
    // Stored before either signal goes out, so a monitor that reads the properties back on a
    // signal gets the new value.
    connected_ = connected;
    // The standard signal updates what monitors keep of both values; the service's
    // own is the one they act on.
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&changed, "{sv}", "State", state());
    g_variant_builder_add(&changed, "{sv}", "Connectivity", connectivity());
    const gchar* const none_invalidated[] = {nullptr};
    g_dbus_connection_emit_signal(connection_.get(), nullptr, object_path, "org.freedesktop.DBus.Properties",
                                  "PropertiesChanged",
                                  g_variant_new("(sa{sv}^as)", service_name, &changed, none_invalidated), nullptr);
    // This signal has no interface name or invalidated list, just the dictionary. For
    // set_connected(false), the first signal carries State 20 and Connectivity 1, this one
    // Connectivity 1 alone.
    GVariantBuilder own;
    g_variant_builder_init(&own, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&own, "{sv}", "Connectivity", connectivity());
    g_dbus_connection_emit_signal(connection_.get(), nullptr, object_path, service_name, "PropertiesChanged",
                                  g_variant_new("(a{sv})", &own), nullptr);
    // Emitting only queues the messages; the flush blocks until they have been written to the bus.
    g_dbus_connection_flush_sync(connection_.get(), nullptr, nullptr);
  }

 private:
  // Returns a floating reference, which the builder or GDBus takes over, so callers don't unref
  // it.
  GVariant* state() const { return g_variant_new_uint32(connected_ ? state_connected_global : state_disconnected); }
  GVariant* connectivity() const { return g_variant_new_uint32(connected_ ? connectivity_full : connectivity_none); }

  static GVariant* get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**,
                                gpointer self) {
    const auto* service = static_cast<Service*>(self);
    // GDBus checks names against the introspection data first, so anything other than State here
    // is Connectivity.
    return g_str_equal(name, "State") ? service->state() : service->connectivity();
  }

  // Registered objects answer on the context they were registered from, so this
  // thread keeps one running for as long as the service lives.
  void serve(std::promise<std::optional<std::string>>& started) {
    GMainContextPtr context(g_main_context_new());
    g_main_context_push_thread_default(context.get());
    if (auto failure = connect_and_register()) {
      started.set_value(failure);
    } else {
      GMainLoop* loop = g_main_loop_new(context.get(), FALSE);
      // Both pointers are set before the promise, so whoever sees start() succeed also sees them,
      // and the destructor can read them without a lock.
      loop_ = loop;
      context_ = context.get();
      started.set_value(std::nullopt);
      g_main_loop_run(loop);
      g_main_loop_unref(loop);
    }
    // Reached on failure too: the object may be registered although the name was refused. Zero
    // means nothing was registered.
    if (registration_ != 0) g_dbus_connection_unregister_object(connection_.get(), registration_);
    g_main_context_pop_thread_default(context.get());
  }

  std::optional<std::string> connect_and_register() {
    auto connection = connect_to_bus(bus_.address(), start_timeout);
    if (!connection) return connection.error();
    connection_ = std::move(*connection);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    static const GDBusInterfaceVTable vtable{nullptr, &Service::get_property, nullptr, {}};
    registration_ = g_dbus_connection_register_object(connection_.get(), object_path, node->interfaces[0], &vtable,
                                                      this, nullptr, nullptr);
    // The registration keeps its own reference to the interface description, so the parsed node
    // can go now.
    g_dbus_node_info_unref(node);
    GVariant* reply = g_dbus_connection_call_sync(
        connection_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", service_name, 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    // Stays 0 when the call fails, so a missing reply is refused by the same check as a name owned
    // by someone else.
    guint32 answer = 0;
    if (reply != nullptr) {
      g_variant_get(reply, "(u)", &answer);
      g_variant_unref(reply);
    }
    // 1: this connection is the name's primary owner.
    if (registration_ == 0 || answer != 1) return std::string("cannot take the network service's name");
    return std::nullopt;
  }

  // Declared before the connection and so destroyed after it: the bus outlives its client.
  MessageBus bus_;
  // Atomic because the test's thread writes it while the service thread reads it to answer
  // property reads.
  std::atomic<bool> connected_;
  GObjectPtr<GDBusConnection> connection_;
  guint registration_ = 0;
  std::thread thread_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
};

Expected<FakeNetworkManager> FakeNetworkManager::start(const std::filesystem::path& directory, bool connected) {
  auto bus = MessageBus::start(directory, "system-bus");
  if (!bus) return Failure{bus.error()};
  auto service = std::make_unique<Service>(std::move(*bus), connected);
  auto started = service->start();
  if (!started) return Failure{started.error()};
  return FakeNetworkManager(std::move(service));
}

FakeNetworkManager::FakeNetworkManager(std::unique_ptr<Service> service) : service_(std::move(service)) {}
// Defaulted here, where Service is complete, because unique_ptr needs the full type to delete it.
FakeNetworkManager::FakeNetworkManager(FakeNetworkManager&&) noexcept = default;
FakeNetworkManager& FakeNetworkManager::operator=(FakeNetworkManager&&) noexcept = default;
FakeNetworkManager::~FakeNetworkManager() = default;

Environment FakeNetworkManager::environment() const {
  return {{"DBUS_SYSTEM_BUS_ADDRESS", service_->address()}, {"GIO_USE_NETWORK_MONITOR", "networkmanager"}};
}

void FakeNetworkManager::set_connected(bool connected) { service_->set_connected(connected); }

}  // namespace tovrel::e2e
