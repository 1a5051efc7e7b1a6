// Ten thousand calls fired at once from the page over each transport: every one is
// answered, exactly once, with its own answer.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "harness/host_test.hpp"
#include "pages/bridge_pages.hpp"
#include "pages/fault_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class FaultBurstTest : public HostTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(FaultBurstTest, TenThousandCallsAtOnceAreEachAnsweredExactlyOnce) {
  constexpr int calls = 10000;
  const auto path = serve_bridge_page(server(), GetParam(), "fault_burst.html", embedded::e2e_fault_burst_page());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(start_host(E2E_GRANTING_HOST, path + "?calls=" + std::to_string(calls), "loaded"));
  // Generous: a sanitized build answers several times slower.
  auto burst = expect_report("burst", 5min);
  ASSERT_TRUE(burst);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);

  EXPECT_EQ(burst->at("answeredOnce"), calls) << burst->at("examples").dump(1);
  EXPECT_EQ(burst->at("lost"), 0);
  EXPECT_EQ(burst->at("repeated"), 0);
  EXPECT_EQ(burst->at("wrong"), 0);
  // Every call took the transport under test, and the load moved nothing off it.
  EXPECT_EQ(burst->at("ipcFetches"), GetParam() == scheme_transport ? calls : 0);
  EXPECT_EQ(burst->at("transportAfter"), GetParam());
  EXPECT_TRUE(host().running());
  std::cout << burst->at("answeredOnce") << " of " << calls << " calls over the " << GetParam()
            << " transport answered exactly once; start to report " << took.count() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Transports, FaultBurstTest, ::testing::Values(scheme_transport, message_transport),
                         transport_name);

}  // namespace
}  // namespace tovrel::e2e
