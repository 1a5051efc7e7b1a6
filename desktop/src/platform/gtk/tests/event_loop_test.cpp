#include "platform/gtk/gtk_event_loop.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tovrel::platform::gtk {
namespace {

using Trace = std::vector<std::string>;

// Runs the task once on the default context, ready at once or after delay_ms.
void add_source(std::function<void()> task, unsigned delay_ms = 0) {
  auto* owned = new std::function<void()>(std::move(task));
  const auto run = [](gpointer data) -> gboolean {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
  };
  const auto drop = [](gpointer data) { delete static_cast<std::function<void()>*>(data); };
  if (delay_ms == 0) {
    g_idle_add_full(G_PRIORITY_DEFAULT, run, owned, drop);
  } else {
    g_timeout_add_full(G_PRIORITY_DEFAULT, delay_ms, run, owned, drop);
  }
}

TEST(EventLoop, EndsABatchOnceEverythingReadyAndWhatItQueuedHasRun) {
  EventLoop loop;
  Trace trace;
  add_source([&] {
    trace.push_back("first");
    add_source([&] { trace.push_back("queued by first"); });
  });
  add_source([&] { trace.push_back("second"); });
  // Later wakes make batches of their own; the last one stops the loop, and a
  // batch that stops the loop does not end as one.
  add_source([&] { trace.push_back("timer"); }, 30);
  add_source(
      [&] {
        trace.push_back("stop");
        loop.stop();
      },
      60);
  loop.run([&] { trace.push_back("batch"); });
  EXPECT_EQ(trace, (Trace{"first", "second", "queued by first", "batch", "timer", "batch", "stop"}));
}

TEST(EventLoop, AnIdleLoopSleepsInsteadOfEndingBatchesOfNothing) {
  EventLoop loop;
  int batches = 0;
  add_source([&] { loop.stop(); }, 200);
  loop.run([&] { ++batches; });
  EXPECT_EQ(batches, 1) << "only the start, with nothing ready, ends a batch before the stop";
}

TEST(EventLoop, AStopFromTheEndOfABatchEndsTheRunAndALaterRunStartsAfresh) {
  EventLoop loop;
  int batches = 0;
  loop.run([&] {
    ++batches;
    loop.stop();
  });
  EXPECT_EQ(batches, 1);

  Trace trace;
  add_source([&] {
    trace.push_back("task");
    loop.stop();
  });
  loop.run([&] { trace.push_back("batch"); });
  EXPECT_EQ(trace, Trace{"task"});
}

TEST(EventLoop, HoldsTheContextWhileItRuns) {
  EventLoop loop;
  bool owner_between_batches = false;
  loop.run([&] {
    owner_between_batches = g_main_context_is_owner(g_main_context_default()) != FALSE;
    loop.stop();
  });
  EXPECT_TRUE(owner_between_batches);
  EXPECT_FALSE(g_main_context_is_owner(g_main_context_default())) << "the context is released after the run";
}

}  // namespace
}  // namespace tovrel::platform::gtk
