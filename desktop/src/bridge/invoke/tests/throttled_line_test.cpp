/*
 * Drives a throttled line with a clock moved by hand and checks the lines it writes, through to
 * the count written at destruction.
 */
#include "bridge/invoke/throttled_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrel::bridge {
namespace {

using std::chrono::seconds;

TEST(ThrottledLine, TellsTheFirstFewThenOneCountPerInterval) {
  std::vector<std::string> lines;
  auto now = std::chrono::steady_clock::time_point{};
  {
    ThrottledLine line(
        "dropped", [&lines](std::string_view text) { lines.emplace_back(text); }, [&now] { return now; });
    for (std::size_t i = 0; i < ThrottledLine::told_each_time + 100; ++i) line.happened();
    EXPECT_EQ(lines, std::vector<std::string>(ThrottledLine::told_each_time, "dropped"));
    now += ThrottledLine::interval;
    // The clock stood still for the 100 silent events, so this one, a full interval later, reports
    // 100 + 1 = 101.
    line.happened();
    ASSERT_EQ(lines.size(), ThrottledLine::told_each_time + 1);
    EXPECT_EQ(lines.back(), "dropped (101 more times since the last report)");
    now += seconds(1);
    line.happened();
    line.happened();
    EXPECT_EQ(lines.size(), ThrottledLine::told_each_time + 1);
  }
  // The line's scope has ended, so its destructor has written the two held events.
  EXPECT_EQ(lines.back(), "dropped (2 more times since the last report)") << "the untold count is lost at the end";
}

}  // namespace
}  // namespace tovrel::bridge
