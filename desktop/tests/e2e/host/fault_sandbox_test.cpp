// The web process in its sandbox on a system that sets no runtime directory, as a
// session started without a login manager leaves it.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "harness/process_tree.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/fault_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

using FaultSandboxTest = HostTest;

TEST_F(FaultSandboxTest, ThePageLoadsInTheSandboxWithoutARuntimeDirectory) {
  leave_out_of_environment("XDG_RUNTIME_DIR");
  const auto path = serve_bridge_page(server(), scheme_transport, "fault_bridge_beacon.html",
                                      embedded::e2e_fault_bridge_beacon_page());
  auto beacon = start_host(E2E_HOST, path, "beacon");
  ASSERT_TRUE(beacon);
  EXPECT_EQ(beacon->at("call"),
            json({{"outcome", "rejected"}, {"value", "Command plugin:window|title not allowed by ACL"}}));
  // The page ran sandboxed: the web process lives inside the sandbox's own process.
  EXPECT_FALSE(descendants_named(host().pid(), "bwrap").empty()) << "the web process runs outside the sandbox";
  // And stays up: a web process that crash-loops would make the host load it again.
  EXPECT_FALSE(server().wait_for_report("beacon", quiet_period)) << "the page was loaded again";
  EXPECT_TRUE(host().running());
}

}  // namespace
}  // namespace tovrel::e2e
