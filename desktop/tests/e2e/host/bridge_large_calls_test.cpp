// Page calls far larger than the host takes: the main process's memory stays
// within a small multiple of the limit, and is given back once they end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "harness/host_test.hpp"
#include "harness/wait.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

constexpr long mebibyte_kib = 1024;

// A figure of /proc/<pid>/status in KiB, such as VmRSS or its peak, VmHWM.
long status_kib(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

// Starts the process's peak afresh from what it holds now, so that the next
// peak belongs to the next step alone.
void reset_peak(pid_t pid) { std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5"; }

using BridgeLargeCallsTest = HostTest;

// The bridge refuses a call past the limit before the engine copies it into
// the host; a page without the key, which sends by hand, gets a body past
// the limit refused once the host has measured it, and those within the limit
// held only as far as the limit goes. The engine's own copies of a request
// body, made before the host sees the request, are outside the host's reach;
// the figures of each step go to the log.
TEST_F(BridgeLargeCallsTest, BodiesPastTheLimitLeaveTheMainProcessSmall) {
  server().serve("/bridge_frame.html", html_page(embedded::e2e_bridge_frame_page()));
  const auto path = serve_bridge_page(server(), scheme_transport, "bridge_large_bodies.html",
                                      embedded::e2e_bridge_large_bodies_page());
  ASSERT_TRUE(start_host(E2E_HOST, path, "ready"));
  const pid_t pid = host().pid();
  const long start_rss = status_kib(pid, "VmRSS");
  const long limit_kib = static_cast<long>(64 * mebibyte_kib);

  server().serve("/go/keyed", {.body = "go"});
  const auto keyed = expect_report("keyed", std::chrono::seconds(60));
  ASSERT_TRUE(keyed);
  EXPECT_EQ(keyed->at("outcome"),
            json({{"outcome", "rejected"}, {"value", "a page call larger than 64 MiB is refused"}}));
  const long keyed_peak = status_kib(pid, "VmHWM");
  EXPECT_LT(keyed_peak - start_rss, 2 * limit_kib);

  server().serve("/go/keyless", {.body = "go"});
  const auto keyless = expect_report("keyless", std::chrono::seconds(60));
  ASSERT_TRUE(keyless);
  EXPECT_EQ(keyless->at("pastTheLimit"), json({500, 500}));
  EXPECT_EQ(keyless->at("after").at("outcome"), "rejected");
  const long keyless_peak = status_kib(pid, "VmHWM");
  // Freed memory goes back to the system a little later; held bodies never would.
  long held = 0;
  wait_until([&] { return (held = status_kib(pid, "VmRSS")) - start_rss < 2 * limit_kib; }, default_timeout);
  EXPECT_LT(held - start_rss, 2 * limit_kib) << "the host still holds " << (held - start_rss) / mebibyte_kib << " MiB";
  std::cerr << "main process: " << start_rss / mebibyte_kib << " MiB at the start, peak " << keyed_peak / mebibyte_kib
            << " MiB after the keyed call, peak " << keyless_peak / mebibyte_kib << " MiB after the keyless bodies, "
            << held / mebibyte_kib << " MiB once they ended\n";

  // Sixteen calls at once, each as large as one call may be: every one
  // settles, and the bodies the host holds at once stay bounded.
  reset_peak(pid);
  const long concurrent_start = status_kib(pid, "VmRSS");
  server().serve("/go/concurrent", {.body = "go"});
  const auto concurrent = expect_report("concurrent", std::chrono::seconds(120));
  ASSERT_TRUE(concurrent);
  ASSERT_EQ(concurrent->at("outcomes").size(), 16U);
  for (const auto& outcome : concurrent->at("outcomes")) {
    EXPECT_EQ(outcome,
              json({{"outcome", "rejected"}, {"value", "Command plugin:window|set_title not allowed by ACL"}}));
  }
  const long concurrent_peak = status_kib(pid, "VmHWM");
  EXPECT_LT(concurrent_peak - concurrent_start, 512 * mebibyte_kib);

  // Strings far past the limit, from the page through window.ipc and from a
  // frame of another origin, never reach this process.
  reset_peak(pid);
  const long posted_start = status_kib(pid, "VmRSS");
  server().serve("/go/posted", {.body = "go"});
  const auto posted = expect_report("posted", std::chrono::seconds(120));
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->at("frameHandler"), "none") << "a frame reached the host's message handler";
  EXPECT_EQ(posted->at("after").at("outcome"), "rejected");
  EXPECT_LT(status_kib(pid, "VmHWM") - posted_start, 128 * mebibyte_kib);
  std::cerr << "main process: peak " << concurrent_peak / mebibyte_kib << " MiB after sixteen calls of 64 MiB at once, "
            << status_kib(pid, "VmHWM") / mebibyte_kib << " MiB after the posted strings\n";
}

// The host takes a call of up to 64 MiB and refuses one a byte larger, both where
// the page can tell (raw bytes, refused before they leave it) and where only the
// host can (JSON text of two-byte characters, refused once the host has read it).
// A call within the limit goes on to the access gate, which refuses the command.
TEST_F(BridgeLargeCallsTest, CallsAreTakenUpTo64MiBAndRefusedOneBytePast) {
  const auto path =
      serve_bridge_page(server(), scheme_transport, "bridge_call_limit.html", embedded::e2e_bridge_call_limit_page());
  const auto outcomes = start_host(E2E_HOST, path, "limit");
  ASSERT_TRUE(outcomes);
  const auto ended = [](std::string_view refusal, bool sent) {
    return json({{"outcome", "rejected"}, {"value", refusal}, {"sent", sent}});
  };
  const std::string_view gate = "Command plugin:window|set_title not allowed by ACL";
  const std::string_view too_large = "a page call larger than 64 MiB is refused";
  EXPECT_EQ(outcomes->at("bytesAtTheLimit"), ended(gate, true));
  EXPECT_EQ(outcomes->at("bytesPastTheLimit"), ended(too_large, false));
  EXPECT_EQ(outcomes->at("textAtTheLimit"), ended(gate, true));
  EXPECT_EQ(outcomes->at("textPastTheLimit"), ended(too_large, true));
}

}  // namespace
}  // namespace tovrel::e2e
