// A host whose application context fails while it is being created.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/desktop_test.hpp"

namespace tovrel::e2e {
namespace {

// Looked for as a substring of a stderr line, so other text may stand around it on that line.
constexpr std::string_view explanation = "the generated application context failed fatally during its creation";

class FailingContextTest : public DesktopTest {};

TEST_F(FailingContextTest, ReportsTheFailureOnceExitsWith101AndShowsNoWindow) {
  // Must come before the launch: a window mapped only briefly and gone by the exit would otherwise
  // not be counted.
  x11().watch_mapped_windows();
  auto* host = launch(E2E_FAILING_CONTEXT_HOST);
  ASSERT_NE(host, nullptr);
  // Waiting for the exit first makes the window count and the stderr text below cover the host's
  // whole run.
  ASSERT_EQ(host->wait_for_exit(default_timeout), ExitStatus::exited(101));
  EXPECT_EQ(x11().windows_mapped_since_watch(), 0u);

  auto lines = split_lines(host->captured_stderr());
  auto explains = [](const std::string& line) { return line.find(explanation) != std::string::npos; };
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), explains), 1) << host->captured_stderr();
  // Both back() and end() - 1 below need at least one line.
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(explains(lines.back())) << "the explanation is not the last line";
  // The worker's own report comes first.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end() - 1, [](const std::string& line) { return !line.empty(); }))
      << "no report of the worker precedes the explanation";
}

}  // namespace
}  // namespace tovrel::e2e
