#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <thread>

#include "ui/lifecycle/log_record.hpp"
#include "ui/lifecycle/tests/harness.hpp"

// These paths end the process, so each runs in a child process and the test
// reads its exit status and what it wrote to standard error.
namespace tovrel::ui {
namespace {

using testing::Harness;

std::string joined(const testing::Trace& trace) {
  std::string text;
  for (const auto& line : trace) text += (text.empty() ? "" : ", ") + line;
  return text;
}

// The clean-up is the last thing before the process ends, so it reports the
// whole run.
void report_trace_at_cleanup(Harness& h) {
  h.lifecycle.set_cleanup([&h] {
    h.trace.push_back("cleanup");
    std::cerr << "[" << joined(h.trace) << "]" << std::endl;
  });
}

void log_to_standard_error() {
  log::set_sink([](std::string_view message) { std::cerr << "log: " << message << std::endl; });
}

TEST(LifecycleExitPaths, QuitDeliversExitAndCleansUpWithoutCloseOrExitRequest) {
  EXPECT_EXIT(
      {
        Harness h;
        report_trace_at_cleanup(h);
        h.lifecycle.add_window("main");
        h.post_ready();
        h.platform.post([&h] { h.lifecycle.quit(); });
        (void)h.lifecycle.run();
      },
      ::testing::ExitedWithCode(0), "^\\[ready, exit, cleanup\\]\n$");
}

TEST(LifecycleExitPaths, AnExitAfterTheLoopEndedEndsTheProcessWithItsCode) {
  EXPECT_EXIT(
      {
        log_to_standard_error();
        Harness h;
        report_trace_at_cleanup(h);
        h.lifecycle.exit(0);
        (void)h.lifecycle.run();
        h.lifecycle.exit(4);
      },
      ::testing::ExitedWithCode(4),
      "^\\[exit-requested 0, exit, cleanup\\]\nlog: failed to exit: event loop closed\n"
      "\\[exit-requested 0, exit, cleanup, cleanup\\]\n$");
}

TEST(LifecycleExitPaths, AnExitFromAnotherThreadAfterTheLoopEndedLeavesTheCleanUpToTheMainThread) {
  EXPECT_EXIT(
      {
        log_to_standard_error();
        Harness h;
        report_trace_at_cleanup(h);
        h.lifecycle.exit(0);
        (void)h.lifecycle.run();
        std::thread([&h] { h.lifecycle.exit(4); }).join();
      },
      ::testing::ExitedWithCode(4),
      "^\\[exit-requested 0, exit, cleanup\\]\nlog: failed to exit: event loop closed\n$");
}

TEST(LifecycleExitPaths, WithoutALogSinkNothingIsWritten) {
  EXPECT_EXIT(
      {
        Harness h;
        h.lifecycle.exit(0);
        (void)h.lifecycle.run();
        h.lifecycle.exit(6);
      },
      ::testing::ExitedWithCode(6), "^$");
}

}  // namespace
}  // namespace tovrel::ui
