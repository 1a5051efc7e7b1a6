// The web process in its sandbox as desktops leave the runtime directory and the
// buses in it: no runtime directory at all, as a session started without a login
// manager leaves it, and a fresh runtime directory beside a session bus and an
// accessibility bus that may be there, absent, or gone with the folder of an
// earlier session. The engine binds each bus's folder into its sandbox and ends
// the whole program when one is missing, so none of these may stop the start.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "harness/bus_connection.hpp"
#include "harness/case_name.hpp"
#include "harness/glib_ptr.hpp"
#include "harness/host_test.hpp"
#include "harness/process_tree.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/fault_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class FaultSandboxTest : public HostTest {
 protected:
  // Loads the bridge beacon page and checks that the page ran sandboxed and stays up.
  void expect_the_page_runs_sandboxed(const Environment& extra = {}) {
    const auto path = serve_bridge_page(server(), scheme_transport, "fault_bridge_beacon.html",
                                        embedded::e2e_fault_bridge_beacon_page());
    auto beacon = start_host(E2E_HOST, path, "beacon", extra);
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->at("call"),
              json({{"outcome", "rejected"}, {"value", "Command plugin:window|title not allowed by ACL"}}));
    // The page ran sandboxed: the web process lives inside the sandbox's own process.
    EXPECT_FALSE(descendants_named(host().pid(), "bwrap").empty()) << "the web process runs outside the sandbox";
    // And stays up: a web process that crash-loops would make the host load it again.
    EXPECT_FALSE(server().wait_for_report("beacon", quiet_period)) << "the page was loaded again";
    EXPECT_TRUE(host().running());
  }

  std::filesystem::path runtime_directory() const { return home().environment().at("XDG_RUNTIME_DIR"); }
};

TEST_F(FaultSandboxTest, ThePageLoadsInTheSandboxWithoutARuntimeDirectory) {
  leave_out_of_environment("XDG_RUNTIME_DIR");
  expect_the_page_runs_sandboxed();
}

// What the session offers the host, besides a fresh runtime directory.
enum class Buses {
  NoSessionBus,             // an address where nothing listens
  SessionBusInAGoneFolder,  // an address whose folder was removed
  AccessibilityBus,         // a session bus that starts the accessibility bus on demand
  AccessibilityBusGone,     // the same, its socket's folder removed after it started
};

struct BusCase {
  const char* name;
  Buses buses;
};

void PrintTo(const BusCase& bus_case, std::ostream* out) { *out << bus_case.name; }

const BusCase bus_cases[] = {
    {"NoSessionBus", Buses::NoSessionBus},
    {"SessionBusInAGoneFolder", Buses::SessionBusInAGoneFolder},
    {"AccessibilityBus", Buses::AccessibilityBus},
    {"AccessibilityBusGone", Buses::AccessibilityBusGone},
};

class FaultSandboxBusTest : public FaultSandboxTest, public ::testing::WithParamInterface<BusCase> {
 protected:
  // A session bus in the runtime directory, as a login manager starts one, given this
  // test's display and directories so that what it starts on demand lives there too.
  std::optional<std::string> start_session_bus() {
    const auto daemon = find_program("dbus-daemon");
    if (!daemon) {
      ADD_FAILURE() << "dbus-daemon is not installed";
      return std::nullopt;
    }
    const std::string address = "unix:path=" + (runtime_directory() / "bus").string();
    if (launch(*daemon, {"--session", "--nofork", "--address=" + address}) == nullptr) return std::nullopt;
    auto connection = connect_to_bus(address, default_timeout);
    if (!connection) {
      ADD_FAILURE() << connection.error();
      return std::nullopt;
    }
    session_bus_ = std::move(*connection);
    return address;
  }

  // Starts the accessibility bus through the session bus, as the first accessible
  // program of a session does, and returns the folder of its socket.
  std::optional<std::filesystem::path> start_accessibility_bus() {
    GError* raw_error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(session_bus_.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 30000, nullptr, &raw_error);
    GErrorPtr error(raw_error);
    if (reply == nullptr) {
      ADD_FAILURE() << "no accessibility bus (is at-spi2-core installed?): " << (error ? error->message : "");
      return std::nullopt;
    }
    const gchar* address = nullptr;
    g_variant_get(reply, "(&s)", &address);
    const std::string text = address;
    g_variant_unref(reply);
    constexpr std::string_view key = "unix:path=";
    if (!text.starts_with(key)) {
      ADD_FAILURE() << "the accessibility bus is no socket file: " << text;
      return std::nullopt;
    }
    const auto end = text.find(',');
    return std::filesystem::path(text.substr(key.size(), end == std::string::npos ? end : end - key.size()))
        .parent_path();
  }

 private:
  GObjectPtr<GDBusConnection> session_bus_;
};

TEST_P(FaultSandboxBusTest, ThePageLoadsInTheSandboxWithAFreshRuntimeDirectory) {
  Environment extra;
  switch (GetParam().buses) {
    case Buses::NoSessionBus:
      extra["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (runtime_directory() / "no-bus").string();
      break;
    case Buses::SessionBusInAGoneFolder:
      extra["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (home().root() / "gone" / "bus").string();
      break;
    case Buses::AccessibilityBus:
    case Buses::AccessibilityBusGone: {
      const auto address = start_session_bus();
      ASSERT_TRUE(address);
      extra["DBUS_SESSION_BUS_ADDRESS"] = *address;
      const auto folder = start_accessibility_bus();
      ASSERT_TRUE(folder);
      ASSERT_TRUE(std::filesystem::is_directory(*folder)) << *folder;
      if (GetParam().buses == Buses::AccessibilityBusGone) std::filesystem::remove_all(*folder);
      break;
    }
  }
  expect_the_page_runs_sandboxed(extra);
}

INSTANTIATE_TEST_SUITE_P(Sessions, FaultSandboxBusTest, ::testing::ValuesIn(bus_cases), CaseName{});

}  // namespace
}  // namespace tovrel::e2e
