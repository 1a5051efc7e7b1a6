// What /proc says about processes, checked on the test process and a child of its own.
#include "harness/process_tree.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "harness/child_process.hpp"

namespace tovrel::e2e {
namespace {

using namespace std::chrono_literals;

TEST(ProcessTreeTest, ResidentAnonymousMemoryCountsWhatTheProcessTouches) {
  const auto before = resident_anonymous_kib(getpid());
  ASSERT_TRUE(before);
  constexpr std::size_t touched_mib = 64;
  // Filling with 1 writes to all 64 MiB, because pages that are only reserved would not count as
  // resident.
  std::vector<char> block(touched_mib << 20, 1);
  const auto after = resident_anonymous_kib(getpid());
  ASSERT_TRUE(after);
  // The bound is (64 - 4) * 1024 = 61440 KiB of growth, which leaves 4 MiB for other memory the
  // process gives back between the two readings.
  EXPECT_GE(*after, *before + (touched_mib - 4) * 1024) << "before " << *before << " KiB, after " << *after << " KiB";
  EXPECT_EQ(block.back(), 1);
}

TEST(ProcessTreeTest, AProcessThatHasGoneHasNoFigures) {
  auto child = ChildProcess::spawn({.executable = find_program("true").value_or("/bin/true")});
  ASSERT_TRUE(child) << child.error();
  const pid_t pid = child->pid();
  ASSERT_EQ(child->wait_for_exit(10s), ExitStatus::exited(0));
  // An exited child keeps its /proc entry until it is reaped, so the wait has to come before these
  // lookups.
  EXPECT_FALSE(resident_anonymous_kib(pid));
  EXPECT_FALSE(processor_time(pid));
  EXPECT_FALSE(process_name(pid));
}

}  // namespace
}  // namespace tovrel::e2e
