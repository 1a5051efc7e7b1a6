// The main process's memory while a page makes a hundred thousand refused calls, and
// while it reloads three thousand times: it may grow at first, as caches and the
// allocator's pools fill, but it levels off.
//
// Over the message transport every call's message is a value in the engine's
// JavaScript heap in the main process, garbage that its collector frees now and then:
// memory climbs by 20 MiB or so and falls back, in a saw-tooth whose teeth are 40,000
// to 90,000 calls long. So the run is cut in halves, and the bound holds for the
// halves' peaks or for their floors: a leak lifts both, a tooth at most one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "harness/host_test.hpp"
#include "harness/process_tree.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/fault_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// What a leak of 200 bytes a call or 7 KiB a load adds up to over half a run; in
// runs without one, the halves' peaks or floors stayed within 2 MiB.
constexpr double level_off_bound_mib = 10;

class FaultMemoryTest : public HostTest {
 protected:
  // Takes the page's checkpoints `name` 0 to `last`, the report of the first one
  // already taken by start_host, and looks at the main process's memory at each
  // before letting the page go on. Returns the figures in MiB.
  std::vector<double> memory_at_checkpoints(const std::string& name, int last) {
    std::vector<double> figures;
    for (int sequence = 0; sequence <= last; ++sequence) {
      if (sequence > 0 && !expect_report(name, 2min)) break;
      const auto kib = resident_anonymous_kib(host().pid());
      if (!kib) {
        ADD_FAILURE() << "the main process is gone";
        break;
      }
      figures.push_back(static_cast<double>(*kib) / 1024);
      server().pass_checkpoint(name, sequence);
    }
    return figures;
  }

  // How much higher the memory went in the second half of the figures than in the
  // first, by their peaks or by their floors, whichever moved less; prints them all.
  static double growth_over_second_half(const std::vector<double>& figures, const std::string& unit) {
    const auto middle = figures.begin() + static_cast<std::ptrdiff_t>(figures.size() / 2);
    const auto [first_floor, first_peak] = std::minmax_element(figures.begin(), middle);
    const auto [second_floor, second_peak] = std::minmax_element(middle, figures.end());
    std::cout << "main process anonymous memory (MiB) every " << unit << ":";
    for (const double figure : figures) std::cout << " " << static_cast<int>(figure + 0.5);
    std::cout << "\nfirst half " << *first_floor << " to " << *first_peak << " MiB, second half " << *second_floor
              << " to " << *second_peak << " MiB\n";
    return std::min(*second_peak - *first_peak, *second_floor - *first_floor);
  }
};

class FaultMemoryCallsTest : public FaultMemoryTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(FaultMemoryCallsTest, MemoryLevelsOffOverAHundredThousandRefusedCalls) {
  constexpr int calls = 100000;
  constexpr int every = 5000;
  const auto path = serve_bridge_page(server(), GetParam(), "fault_refusals.html", embedded::e2e_fault_refusals_page());
  const auto query = "?calls=" + std::to_string(calls) + "&round=500&every=" + std::to_string(every);
  ASSERT_TRUE(start_host(E2E_HOST, path + query, "calls"));

  const auto figures = memory_at_checkpoints("calls", calls / every);
  ASSERT_EQ(figures.size(), static_cast<std::size_t>(calls / every + 1));
  auto done = expect_report("done");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->at("made"), calls);
  EXPECT_EQ(done->at("refused"), calls);
  EXPECT_LT(growth_over_second_half(figures, std::to_string(every) + " calls"), level_off_bound_mib);
}

INSTANTIATE_TEST_SUITE_P(Transports, FaultMemoryCallsTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

TEST_F(FaultMemoryTest, MemoryLevelsOffOverThreeThousandReloads) {
  constexpr int reloads = 3000;
  constexpr int every = 100;
  const auto path =
      serve_bridge_page(server(), scheme_transport, "fault_reloads.html", embedded::e2e_fault_reloads_page());
  const auto query = "?reloads=" + std::to_string(reloads) + "&every=" + std::to_string(every);
  ASSERT_TRUE(start_host(E2E_HOST, path + query, "loads"));

  const auto figures = memory_at_checkpoints("loads", reloads / every);
  ASSERT_EQ(figures.size(), static_cast<std::size_t>(reloads / every + 1));
  auto done = expect_report("done", 2min);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->at("loads"), reloads + 1);
  EXPECT_EQ(done->at("refused"), reloads + 1) << "a load's call was not answered as expected";
  EXPECT_LT(growth_over_second_half(figures, std::to_string(every) + " reloads"), level_off_bound_mib);
}

}  // namespace
}  // namespace tovrel::e2e
