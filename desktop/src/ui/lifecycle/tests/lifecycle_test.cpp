/*
 * Runs a lifecycle on the fake loop and compares the events its host handler saw, in order, with
 * an expected trace. Where a test runs the loop, handlers are installed and work is queued first,
 * because run() blocks until the loop stops; its result or thrown error is checked afterwards. The
 * remaining close tests call request_close() directly, with no loop running, and read its answer
 * at once. Each case builds its own harness, so windows, handlers and trace never carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "ui/lifecycle/tests/harness.hpp"

namespace tovrel::ui {
namespace {

using testing::Harness;
using testing::is_exit_request;
using testing::Trace;

// One run of the loop and its expected outcome. arrange is called before run(), so the work it
// queues waits for the loop. The trace ends with the harness's own cleanup line unless the run
// fails.
struct RunCase {
  std::string name;
  std::function<void(Harness&)> arrange;
  Trace trace;
  Result<int> status;
};

TEST(Lifecycle, HowTheLoopEnds) {
  const RunCase cases[] = {
      {"an exit with a code ends with that code",
       [](Harness& h) { h.lifecycle.exit(3); },
       {"exit-requested 3", "exit", "cleanup"},
       3},
      {"a prevented exit keeps the loop running",
       [](Harness& h) {
         // The handler holds back code 3 alone, so the exit with 4 queued behind it gets its own
         // request and ends the run.
         h.react = [](const LifecycleEvent& event, LoopControl&) {
           if (is_exit_request(event, 3)) std::get<ExitRequested>(event).reply.prevent();
         };
         h.lifecycle.exit(3);
         h.lifecycle.exit(4);
       },
       {"exit-requested 3", "exit-requested 4", "exit", "cleanup"},
       4},
      {"a second exit queued behind the first keeps the first code",
       [](Harness& h) {
         // The fake loop finishes a batch even after a stop request, so the lifecycle itself has
         // to ignore the second exit: no request for 7 is traced and the status stays 3.
         h.lifecycle.exit(3);
         h.lifecycle.exit(7);
       },
       {"exit-requested 3", "exit", "cleanup"},
       3},
      {"an event raised inside a handler keeps the exit its turn set",
       [](Harness& h) {
         h.lifecycle.add_window("main");
         h.react = [&h](const LifecycleEvent& event, LoopControl& control) {
           if (!std::holds_alternative<Ready>(event)) return;
           // The nested delivery below starts after this turn has chosen 3. Were it to begin again
           // from waiting, the exit would be lost and the loop would run on until it gave up.
           control.set_exit(3);
           h.lifecycle.deliver_window_event("main", Resized{{640, 480}});
         };
         h.post_ready();
       },
       {"ready", "window main resized", "exit", "cleanup"},
       3},
      {"the first handler to set an exit in a turn decides its code",
       [](Harness& h) {
         // Built-in handlers run before the host's, so 3 is set first and the host's 9 for the
         // same event is discarded.
         h.lifecycle.add_builtin_handler([](const LifecycleEvent& event, LoopControl& control) {
           if (std::holds_alternative<Ready>(event)) control.set_exit(3);
         });
         h.react = [](const LifecycleEvent& event, LoopControl& control) {
           if (std::holds_alternative<Ready>(event)) control.set_exit(9);
         };
         h.post_ready();
       },
       {"ready", "exit", "cleanup"},
       3},
      {"closing the last window asks once to exit, then exits with 0",
       [](Harness& h) {
         h.lifecycle.add_window("main");
         h.post_close("main");
       },
       {"window main close-requested", "window main destroyed", "exit-requested", "exit", "cleanup"},
       0},
      {"closing one of two windows keeps the loop running",
       [](Harness& h) {
         h.lifecycle.add_window("main");
         h.lifecycle.add_window("second");
         h.post_close("second");
         h.post_close("main");
       },
       {"window second close-requested", "window second destroyed", "window main close-requested",
        "window main destroyed", "exit-requested", "exit", "cleanup"},
       0},
      {"a prevented last-window exit keeps the loop until another exit",
       [](Harness& h) {
         // std::nullopt matches a request without a code, which is what the last window's end
         // raises. The queued exit carries 2, so it is not held back.
         h.react = [](const LifecycleEvent& event, LoopControl&) {
           if (is_exit_request(event, std::nullopt)) std::get<ExitRequested>(event).reply.prevent();
         };
         h.lifecycle.add_window("main");
         h.post_close("main");
         h.lifecycle.exit(2);
       },
       {"window main close-requested", "window main destroyed", "exit-requested", "exit-requested 2", "exit",
        "cleanup"},
       2},
      {"a start that made no window asks to exit as the last window's end does",
       [](Harness& h) {
         h.post_ready();
         h.platform.post([&h] { h.lifecycle.request_exit_without_windows(); });
       },
       {"ready", "exit-requested", "exit", "cleanup"},
       0},
      {"with a window left, asking to exit for want of windows does nothing",
       [](Harness& h) {
         h.lifecycle.add_window("main");
         h.platform.post([&h] { h.lifecycle.request_exit_without_windows(); });
         h.post_close("main");
       },
       {"window main close-requested", "window main destroyed", "exit-requested", "exit", "cleanup"},
       0},
      {"an exit from another thread reaches the loop",
       [](Harness& h) {
         h.react = [&h](const LifecycleEvent& event, LoopControl&) {
           // The main thread sits in join() here, so exit() has to return without waiting for the
           // loop; its request is handled once this handler is done.
           if (std::holds_alternative<Ready>(event)) std::thread([&h] { h.lifecycle.exit(5); }).join();
         };
         h.post_ready();
       },
       {"ready", "exit-requested 5", "exit", "cleanup"},
       5},
      {"a handler destroying the window during its close request leaves nothing to destroy twice",
       [](Harness& h) {
         h.react = [&h](const LifecycleEvent& event, LoopControl&) {
           // The window is gone by the time request_close() returns, so the answer must be false;
           // true would tell the caller to destroy it again.
           if (testing::as_close_request(event) != nullptr) h.lifecycle.window_destroyed("main", {});
         };
         h.lifecycle.add_window("main");
         h.platform.post([&h] { EXPECT_FALSE(h.lifecycle.request_close("main", {})); });
       },
       {"window main close-requested", "window main destroyed", "exit-requested", "exit", "cleanup"},
       0},
      {"a failing built-in handler keeps its event from the host and ends the loop with its error, no exit",
       [](Harness& h) {
         // The empty trace shows that Ready did not get to the host and that neither the exit
         // event nor the clean-up ran.
         h.lifecycle.add_builtin_handler([&h](const LifecycleEvent& event, LoopControl&) {
           if (std::holds_alternative<Ready>(event)) h.lifecycle.fail(Error{"no window"});
         });
         h.post_ready();
       },
       {},
       Error{"no window"}},
  };
  for (const auto& c : cases) {
    Harness h;
    c.arrange(h);
    EXPECT_EQ(h.lifecycle.run(), c.status) << c.name;
    EXPECT_EQ(h.trace, c.trace) << c.name;
    // The fake loop also returns after ten seconds without work, so this tells a real end from a
    // timeout.
    EXPECT_FALSE(h.platform.gave_up_waiting()) << c.name;
    EXPECT_EQ(h.platform.stop_calls(), 1) << c.name;
  }
}

TEST(Lifecycle, EachBatchEndsWithMainEventsCleared) {
  // Wraps an action so that it runs at the first batch end and not at later ones. The flag lives
  // in the closure, so the lambda must be mutable.
  const auto once = [](auto action) {
    return [action, done = false](const LifecycleEvent& event, LoopControl& control) mutable {
      if (done || !std::holds_alternative<MainEventsCleared>(event)) return;
      done = true;
      action(control);
    };
  };
  const RunCase cases[] = {
      {"a batch ends only after what it queued has run, and the turn that stops the loop has no end",
       [&](Harness& h) {
         h.lifecycle.add_window("main");
         // Ready posts the resize while the first batch runs, so the queue is not empty and that
         // batch gets no end event. The second batch delivers the resize and ends, which queues
         // exit(0). The third requests the stop, and the loop leaves without another end event.
         h.react = [&h, end_once = once([&h](LoopControl&) { h.lifecycle.exit(0); })](const LifecycleEvent& event,
                                                                                      LoopControl& control) mutable {
           if (std::holds_alternative<Ready>(event)) {
             h.platform.post([&h] { h.lifecycle.deliver_window_event("main", Resized{{640, 480}}); });
           }
           end_once(event, control);
         };
         h.post_ready();
       },
       {"ready", "window main resized", "main-events-cleared", "exit-requested 0", "exit", "cleanup"},
       0},
      {"a handler may end the loop when a batch ends",
       [&](Harness& h) {
         h.react = once([](LoopControl& control) { control.set_exit(4); });
         h.post_ready();
       },
       {"ready", "main-events-cleared", "exit", "cleanup"},
       4},
  };
  for (const auto& c : cases) {
    Harness h;
    h.trace_batches = true;
    c.arrange(h);
    EXPECT_EQ(h.lifecycle.run(), c.status) << c.name;
    EXPECT_EQ(h.trace, c.trace) << c.name;
    EXPECT_FALSE(h.platform.gave_up_waiting()) << c.name;
  }
}

TEST(Lifecycle, WhoCanHoldACloseBack) {
  struct Case {
    std::string name;
    bool listeners_prevent;
    bool host_prevents;
    bool closes;
  };
  const Case cases[] = {
      {"nobody holds it back", false, false, true},
      {"a window listener holds it back", true, false, false},
      {"the host handler holds it back", false, true, false},
  };
  for (const auto& c : cases) {
    Harness h;
    bool host_prevents = c.host_prevents;
    h.react = [&](const LifecycleEvent& event, LoopControl&) {
      if (const auto* request = testing::as_close_request(event); request != nullptr && host_prevents)
        request->reply.prevent();
    };
    h.lifecycle.add_window("main");
    const bool closes = h.lifecycle.request_close("main", [&] {
      h.trace.push_back("listeners");
      return c.listeners_prevent;
    });
    EXPECT_EQ(closes, c.closes) << c.name;
    // The trace is the same in all three cases: the host is still asked after the listeners have
    // held the close back.
    EXPECT_EQ(h.trace, (Trace{"listeners", "window main close-requested"})) << c.name;

    host_prevents = false;
    EXPECT_EQ(h.lifecycle.request_close("main", {}), !closes) << c.name << ": a kept window can still be closed";
  }
}

TEST(Lifecycle, AWindowIsGivenUpForDestructionOnce) {
  Harness h;
  h.lifecycle.add_window("main");
  EXPECT_TRUE(h.lifecycle.request_close("main", {}));
  // The window was not destroyed in between, so the host hears of this close too, but the answer
  // is now false; a caller that destroys on true does so once.
  EXPECT_FALSE(h.lifecycle.request_close("main", {}));
  EXPECT_EQ(h.trace, (Trace{"window main close-requested", "window main close-requested"}));
}

TEST(Lifecycle, UnknownWindowsAreIgnored) {
  Harness h;
  h.lifecycle.add_window("main");
  bool listeners_ran = false;
  // This listener would hold the close back by returning true, so a false answer alone proves
  // little; the flag shows that it was not called.
  EXPECT_FALSE(h.lifecycle.request_close("ghost", [&] { return listeners_ran = true; }));
  h.lifecycle.window_destroyed("ghost", [&] { listeners_ran = true; });
  h.lifecycle.deliver_window_event("ghost", Resized{{10, 10}});
  EXPECT_FALSE(listeners_ran);
  EXPECT_TRUE(h.trace.empty());

  h.lifecycle.deliver_window_event("main", Resized{{10, 10}});
  EXPECT_EQ(h.trace, Trace{"window main resized"});
}

TEST(Lifecycle, ACloseAskedForAgainFromItsOwnListenersIsIgnored) {
  Harness h;
  h.lifecycle.add_window("main");
  // Starts as true so that false can come from the inner call alone. That call raises no event of
  // its own, which leaves one close request in the trace.
  bool inner_closes = true;
  EXPECT_TRUE(h.lifecycle.request_close("main", [&] {
    inner_closes = h.lifecycle.request_close("main", {});
    return false;
  }));
  EXPECT_FALSE(inner_closes);
  EXPECT_EQ(h.trace, Trace{"window main close-requested"});
}

TEST(Lifecycle, AFailureDuringTheLoopIsThrownAfterItWithoutTheExitEvent) {
  struct Case {
    std::string name;
    std::function<void(Harness&)> arrange;
    std::string message;
    Trace trace;
  };
  // Throws the label as the message, so a case can tell whose failure came out. The harness traces
  // an event before it calls react, so the failing event is still listed.
  const auto throw_on_webview_event = [](Harness& h) {
    h.react = [](const LifecycleEvent& event, LoopControl&) {
      if (const auto* webview = std::get_if<WebViewEvent>(&event)) throw std::runtime_error(webview->label);
    };
  };
  const Case cases[] = {
      {"a failing host handler",
       [&](Harness& h) {
         throw_on_webview_event(h);
         h.platform.post([&h] { h.lifecycle.deliver_webview_event({"first", {}}); });
         h.lifecycle.exit(3);
       },
       "first",
       {"webview first"}},
      {"only the first failure is kept",
       [&](Harness& h) {
         throw_on_webview_event(h);
         h.platform.post([&h] { h.lifecycle.deliver_webview_event({"first", {}}); });
         h.platform.post([&h] { h.lifecycle.deliver_webview_event({"second", {}}); });
       },
       "first",
       {"webview first"}},
      {"a failure while the loop stops does not replace the first",
       [&](Harness& h) {
         throw_on_webview_event(h);
         h.lifecycle.add_window("main");
         h.platform.post([&h] { h.lifecycle.deliver_webview_event({"first", {}}); });
         // This callback's error must not surface, and the window's end is not traced once the
         // first failure is held.
         h.platform.post(
             [&h] { h.lifecycle.window_destroyed("main", [] { throw std::runtime_error("forgetting the window"); }); });
       },
       "first",
       {"webview first"}},
      {"a failing window listener",
       [](Harness& h) {
         h.lifecycle.add_window("main");
         h.platform.post([&h] {
           // The exception does not pass through request_close(), which answers false and leaves
           // the error for run() to throw. The host is not asked.
           EXPECT_FALSE(h.lifecycle.request_close("main", []() -> bool { throw std::runtime_error("listener"); }));
         });
       },
       "listener",
       {}},
  };
  for (const auto& c : cases) {
    Harness h;
    c.arrange(h);
    try {
      (void)h.lifecycle.run();
      ADD_FAILURE() << c.name << ": nothing was thrown";
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), c.message) << c.name;
    }
    EXPECT_EQ(h.trace, c.trace) << c.name;
  }
}

}  // namespace
}  // namespace tovrel::ui
