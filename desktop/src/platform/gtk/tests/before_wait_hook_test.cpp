#include "platform/gtk/gtk_before_wait_hook.hpp"

#include <glib.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_main_queue.hpp"

namespace tovrel::platform::gtk {
namespace {

using Trace = std::vector<std::string>;

// Runs the task once on the main loop, ready at once or after delay_ms.
void add_source(std::function<void()> task, unsigned delay_ms = 0) {
  if (delay_ms == 0) {
    post_to_main_loop(std::move(task));
  } else {
    post_to_main_loop_after(delay_ms, std::move(task));
  }
}

// The default context's loop, as gtk_main runs it.
struct Loop {
  // An earlier loop's quit leaves the context woken, which would make a batch
  // of its own; a turn without waiting takes that wake-up.
  Loop() { g_main_context_iteration(nullptr, FALSE); }

  GLibPtr<GMainLoop, g_main_loop_unref> loop{g_main_loop_new(nullptr, FALSE)};
  void run() { g_main_loop_run(loop.get()); }
  void quit() { g_main_loop_quit(loop.get()); }
};

TEST(BeforeWaitHook, RunsOnceEverythingReadyAndWhatItQueuedHasRun) {
  Loop loop;
  Trace trace;
  const BeforeWaitHook hook([&] { trace.push_back("batch"); });
  add_source([&] {
    trace.push_back("first");
    add_source([&] { trace.push_back("queued by first"); });
  });
  add_source([&] { trace.push_back("second"); });
  // Later wakes make batches of their own; the one that quits the loop never waits.
  add_source([&] { trace.push_back("timer"); }, 30);
  add_source(
      [&] {
        trace.push_back("quit");
        loop.quit();
      },
      60);
  loop.run();
  EXPECT_EQ(trace, (Trace{"first", "second", "queued by first", "batch", "timer", "batch", "quit"}));
}

TEST(BeforeWaitHook, AnIdleLoopSleepsInsteadOfEndingBatchesOfNothing) {
  Loop loop;
  int batches = 0;
  const BeforeWaitHook hook([&] { ++batches; });
  add_source([&] { loop.quit(); }, 200);
  loop.run();
  EXPECT_EQ(batches, 1) << "only the start, with nothing ready, ends a batch before the quit";
}

TEST(BeforeWaitHook, WorkThatTheHookPostsRunsInTimeAndTheHookMayQuitTheLoop) {
  // The hook runs as the loop is about to sleep on a wait worked out before
  // the hook's work existed: that work must not wait for some other event, nor
  // make the loop end batches of nothing until it is due.
  Loop loop;
  Trace trace;
  const BeforeWaitHook hook([&] {
    trace.push_back("batch");
    if (trace.size() == 1) {
      add_source([&] { trace.push_back("posted by the hook"); });
    } else if (trace.size() == 3) {
      add_source([&] { trace.push_back("timer set by the hook"); }, 30);
    } else {
      loop.quit();
    }
  });
  loop.run();
  EXPECT_EQ(trace, (Trace{"batch", "posted by the hook", "batch", "timer set by the hook", "batch"}));
}

TEST(BeforeWaitHook, GivesTheContextItsOwnPollFunctionBack) {
  GMainContext* context = g_main_context_default();
  const GPollFunc own = g_main_context_get_poll_func(context);
  {
    const BeforeWaitHook hook([] {});
    EXPECT_NE(g_main_context_get_poll_func(context), own);
  }
  EXPECT_EQ(g_main_context_get_poll_func(context), own);
}

}  // namespace
}  // namespace tovrel::platform::gtk
