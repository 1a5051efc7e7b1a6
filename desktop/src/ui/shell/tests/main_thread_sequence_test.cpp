/*
 * Checks that work handed to a main-thread sequence keeps its order, whichever thread hands it
 * over. The sequence is built from two functions, one that posts work to the main loop and one
 * that tells whether the caller is on the main thread. The test supplies both, so a single thread
 * can play worker and main thread in turn.
 */
#include "ui/shell/main_thread_sequence.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tovrel::ui {
namespace {

// A main loop of the test's own: posted work waits until the test turns it.
struct TestLoop {
  std::deque<std::function<void()>> queue;
  bool on_main_thread = true;

  MainThreadSequence sequence() {
    // Both lambdas hold this loop's address, so the loop has to stay in place and outlive the
    // sequence.
    return MainThreadSequence([this](std::function<void()> work) { queue.push_back(std::move(work)); },
                              [this] { return on_main_thread; });
  }
  void turn() {
    while (!queue.empty()) {
      auto work = std::move(queue.front());
      // Taken off the queue before it runs, so work that posts more work finds the queue in order,
      // and the same turn runs the addition too.
      queue.pop_front();
      work();
    }
  }
};

TEST(MainThreadSequence, RunsAtOnceOnTheMainThreadButNeverOvertakesQueuedWork) {
  TestLoop loop;
  MainThreadSequence sequence = loop.sequence();
  std::vector<std::string> ran;
  sequence.run([&] { ran.push_back("main, nothing queued"); });
  EXPECT_EQ(ran, std::vector<std::string>{"main, nothing queued"}) << "it waited for a turn of the loop";

  loop.on_main_thread = false;
  sequence.run([&] { ran.push_back("worker"); });
  loop.on_main_thread = true;
  // The worker's item still waits, so this one must line up behind it although its caller is on
  // the main thread.
  sequence.run([&] { ran.push_back("main, after the worker"); });
  EXPECT_EQ(ran.size(), 1U) << "the main thread overtook the worker's queued work";
  loop.turn();
  sequence.run([&] { ran.push_back("main, queue empty again"); });
  EXPECT_EQ(ran, (std::vector<std::string>{"main, nothing queued", "worker", "main, after the worker",
                                           "main, queue empty again"}));
}

}  // namespace
}  // namespace tovrel::ui
