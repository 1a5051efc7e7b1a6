/*
 * Exercises EventBus against recording web views, covering listening, routing by target,
 * close-request checks, failures and drags. The fixture listens through the bus, emits, and
 * compares the scripts each view recorded with those the script builders produce. The helpers
 * expect the bus to answer before its call returns; tests that need delayed answers or a changed
 * registry call the bus directly.
 */
#include "bridge/events/event_bus.hpp"

#include <gtest/gtest.h>

#include "bridge/events/event_scripts.hpp"
#include "bridge/events/host_events.hpp"
#include "bridge/tests/recording_webviews.hpp"

namespace tovrel::bridge {
namespace {

using Kind = EmitTarget::Kind;

class EventBusTest : public ::testing::Test {
 protected:
  EventBusTest() {
    registry.add("main", "main");
    registry.add("tools", "tools");
  }

  // Listens from the given web view and fails the test unless the bus answers with an id before
  // returning. The fallback 0 can also be a real id, so the expectations, not the return value,
  // show a failure.
  std::uint32_t listen(const std::string& webview, const std::string& event, const EmitTarget& target,
                       std::uint32_t handler = 7) {
    std::optional<Result<std::uint32_t>> outcome;
    bus.listen(registry.calling(webview), event, target, handler, [&](auto result) { outcome = std::move(result); });
    EXPECT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome && outcome->ok());
    return outcome && outcome->ok() ? outcome->value() : 0;
  }

  // What the emit reported, and the scripts evaluated per web view since the listens.
  std::optional<std::string> emitted(const std::function<void(EmitDone)>& emit) {
    // The listens have already evaluated scripts of their own; dropping those leaves only what
    // this emit causes.
    clear_evaluations();
    bool finished = false;
    std::optional<std::string> error;
    emit([&](Result<void> result) {
      finished = true;
      if (!result) error = result.error().message;
    });
    // A successful emit and one that never answers both leave error empty, so finished is needed
    // to tell them apart.
    EXPECT_TRUE(finished);
    return error;
  }

  void clear_evaluations() { registry.forget_evaluated(); }

  const std::vector<std::string>& evaluated(const std::string& webview) { return registry.view(webview).evaluated; }

  // The bus is built from the registry, so the registry must be declared first; it is then also
  // destroyed last.
  testing::RecordingWebViews registry;
  EventBus bus{registry};
};

TEST_F(EventBusTest, TwoListenersInOneWebViewShareOneDelivery) {
  const auto first = listen("main", "greet", EmitTarget::any(), 11);
  const auto second = listen("main", "greet", EmitTarget::labelled(Kind::Window, "main"), 12);
  // Each listen evaluates one registration script in the page, which makes two before anything is
  // emitted.
  ASSERT_EQ(evaluated("main").size(), 2u);
  EXPECT_EQ(evaluated("main")[0], listen_script("greet", first, EmitTarget::any(), 11));

  EXPECT_FALSE(emitted([&](EmitDone done) { bus.emit_all("greet", {{"text", "hi"}}, std::move(done)); }));
  const std::uint32_t ids[] = {first, second};
  // Both listeners live in main, so their ids travel together in one script.
  ASSERT_EQ(evaluated("main").size(), 1u);
  EXPECT_EQ(evaluated("main")[0], delivery_script("greet", R"({"text":"hi"})", ids));
  // The check above uses the same builder as the bus and would miss a change in its output, so the
  // literal text pins the exact form the page sees.
  EXPECT_EQ(evaluated("main")[0],
            "(function () { const fn = window['__internal_unstable_listeners_function_id__']; fn && fn({event: "
            "'greet', payload: {\"text\":\"hi\"}}, [" +
                std::to_string(first) + "," + std::to_string(second) + "]) })()");
  EXPECT_TRUE(evaluated("tools").empty());
}

// One Window listener on main is tried against eight emits. AnyLabel main reaches it because that
// target accepts Window listeners of the same label; Webview main carries the right label but the
// wrong kind.
TEST_F(EventBusTest, WindowListenerHearsItsWindowButNotTheWebViewTarget) {
  const auto id = listen("main", "e", EmitTarget::labelled(Kind::Window, "main"));
  const std::uint32_t only[] = {id};
  const std::string delivery = delivery_script("e", "null", only);
  struct Case {
    const char* what;
    std::function<void(EmitDone)> emit;
    bool delivered;
  };
  const Case cases[] = {
      {"window event of main", [&](EmitDone d) { bus.emit_window_event("main", "e", nullptr, std::move(d)); }, true},
      {"window event of tools", [&](EmitDone d) { bus.emit_window_event("tools", "e", nullptr, std::move(d)); }, false},
      {"emit_to AnyLabel main",
       [&](EmitDone d) { bus.emit_to(EmitTarget::labelled(Kind::AnyLabel, "main"), "e", nullptr, std::move(d)); },
       true},
      {"emit_to Webview main",
       [&](EmitDone d) { bus.emit_to(EmitTarget::labelled(Kind::Webview, "main"), "e", nullptr, std::move(d)); },
       false},
      {"emit_to App", [&](EmitDone d) { bus.emit_to(EmitTarget::app(), "e", nullptr, std::move(d)); }, false},
      {"web view event of main", [&](EmitDone d) { bus.emit_webview_event("main", "e", nullptr, std::move(d)); },
       false},
      {"emit to everything", [&](EmitDone d) { bus.emit_all("e", nullptr, std::move(d)); }, true},
      {"another event", [&](EmitDone d) { bus.emit_all("f", nullptr, std::move(d)); }, false},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(emitted(c.emit)) << c.what;
    // A case that is not delivered must leave no script at all, rather than a script with an empty
    // id list.
    EXPECT_EQ(evaluated("main"), c.delivered ? std::vector<std::string>{delivery} : std::vector<std::string>{})
        << c.what;
  }
}

// The listener lives in tools but hears a window event of main and an event aimed at the app,
// because an Any listener passes every rule whatever its kind mask or label.
TEST_F(EventBusTest, AnyListenerHearsEveryWindowAndTarget) {
  const auto id = listen("tools", "e", EmitTarget::any());
  const std::uint32_t only[] = {id};
  const std::vector<std::string> delivery{delivery_script("e", "null", only)};
  EXPECT_FALSE(emitted([&](EmitDone d) { bus.emit_window_event("main", "e", nullptr, std::move(d)); }));
  EXPECT_EQ(evaluated("tools"), delivery);
  EXPECT_FALSE(emitted([&](EmitDone d) { bus.emit_to(EmitTarget::app(), "e", nullptr, std::move(d)); }));
  // The emit helper clears the record each time, so this is one fresh delivery and not the
  // previous one seen again.
  EXPECT_EQ(evaluated("tools"), delivery);
}

TEST_F(EventBusTest, UnlistenStopsDeliveryAndIdsAreNeverReused) {
  const auto first = listen("main", "e", EmitTarget::any());
  const auto second = listen("tools", "e", EmitTarget::any());
  bus.unlisten("e", first);
  bus.unlisten("other", second);  // the event name must match too

  // Only first has been removed: the call for second named the wrong event and left it in place,
  // so tools still gets its script.
  EXPECT_FALSE(emitted([&](EmitDone d) { bus.emit_all("e", nullptr, std::move(d)); }));
  EXPECT_TRUE(evaluated("main").empty());
  EXPECT_EQ(evaluated("tools").size(), 1u);

  // Listening again in main after first was freed must give a new id. Ids come from a counter that
  // only moves forward, so third is also greater than second.
  const auto third = listen("main", "e", EmitTarget::any());
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_GT(third, second);
}

// Only Window and WebviewWindow listeners labelled main count. An Any listener is refused here
// although it would receive the event, which is the difference between selecting a listener and
// letting it pass.
TEST_F(EventBusTest, CloseRequestCheckCountsOnlyListenersOnThatWindow) {
  struct Case {
    const char* what;
    EmitTarget target;
    const char* event;
    bool counts;
  };
  const Case cases[] = {
      {"Window main", EmitTarget::labelled(Kind::Window, "main"), "shell://close-requested", true},
      {"WebviewWindow main", EmitTarget::labelled(Kind::WebviewWindow, "main"), "shell://close-requested", true},
      {"Any", EmitTarget::any(), "shell://close-requested", false},
      {"AnyLabel main", EmitTarget::labelled(Kind::AnyLabel, "main"), "shell://close-requested", false},
      {"Webview main", EmitTarget::labelled(Kind::Webview, "main"), "shell://close-requested", false},
      {"Window tools", EmitTarget::labelled(Kind::Window, "tools"), "shell://close-requested", false},
      {"another event", EmitTarget::labelled(Kind::Window, "main"), "shell://destroyed", false},
  };
  for (const auto& c : cases) {
    // A new bus for each case keeps the listeners of earlier cases out of the answer.
    EventBus fresh(registry);
    std::uint32_t recorded = 0;
    // Every listener is registered from tools, which shows that its target decides the result and
    // not the web view it lives in.
    fresh.listen(registry.calling("tools"), c.event, c.target, 1, [&](auto outcome) { recorded = outcome.value(); });
    EXPECT_EQ(fresh.has_close_requested_listener("main"), c.counts) << c.what;
    // For the two counting cases, unlistening must turn the answer back to false; the others stay
    // false.
    fresh.unlisten(c.event, recorded);
    EXPECT_FALSE(fresh.has_close_requested_listener("main")) << c.what;
  }
}

TEST_F(EventBusTest, RemovedWebViewIsForgotten) {
  listen("main", "shell://close-requested", EmitTarget::labelled(Kind::Window, "main"));
  listen("tools", "e", EmitTarget::any());
  // This drops the listener that main registered, while the one in tools must survive, as the last
  // emit checks.
  bus.remove_webview("main");
  EXPECT_FALSE(bus.has_close_requested_listener("main"));
  // Emitting with no listener left still reports success.
  EXPECT_FALSE(emitted([&](EmitDone d) { bus.emit_all("shell://close-requested", nullptr, std::move(d)); }));
  EXPECT_TRUE(evaluated("main").empty());
  EXPECT_FALSE(emitted([&](EmitDone d) { bus.emit_all("e", nullptr, std::move(d)); }));
  EXPECT_EQ(evaluated("tools").size(), 1u);
}

// The views are expected to be visited in the order they were added: main, tools, third. Sorted by
// label, third would come before tools and would already have run when tools fails.
TEST_F(EventBusTest, FirstFailedEvaluationEndsTheEmit) {
  registry.add("third", "third");
  for (const auto& label : {"main", "tools", "third"}) listen(label, "e", EmitTarget::any());
  registry.view("tools").failure = "ReferenceError: boom";

  EXPECT_EQ(emitted([&](EmitDone d) { bus.emit_all("e", nullptr, std::move(d)); }), "ReferenceError: boom");
  EXPECT_EQ(evaluated("main").size(), 1u);
  // The script that fails is still recorded, so tools shows one evaluation just as main does.
  EXPECT_EQ(evaluated("tools").size(), 1u);
  EXPECT_TRUE(registry.view("third").evaluated.empty());
}

TEST_F(EventBusTest, NextWebViewWaitsForThePreviousResult) {
  listen("main", "e", EmitTarget::any());
  listen("tools", "e", EmitTarget::any());
  // Holding the answers lets the test stop between one web view and the next.
  registry.view("main").holds_answers = true;
  registry.view("tools").holds_answers = true;
  // The emit helper cannot be used here, since it expects an answer before it returns, so the
  // scripts of the listens are cleared by hand.
  clear_evaluations();

  std::vector<Result<void>> results;
  bus.emit_all("e", nullptr, [&](Result<void> emitted) { results.push_back(std::move(emitted)); });
  EXPECT_EQ(evaluated("main").size(), 1u);
  EXPECT_TRUE(evaluated("tools").empty());
  // The answer from main is what lets tools start. The emit has no result yet, because tools has
  // not answered.
  registry.answer_held("main");
  EXPECT_EQ(evaluated("tools").size(), 1u);
  EXPECT_TRUE(results.empty());
  // An error from the last web view becomes the result of the whole emit, reported once.
  registry.answer_held("tools", "page gone");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], Error{"page gone"});
}

TEST_F(EventBusTest, WebViewGoneFromTheRegistryGetsNothing) {
  listen("tools", "e", EmitTarget::any());
  // Only the registry forgets tools; the bus is not told, so its listener record remains. The emit
  // must pass over that record and still finish without error.
  registry.remove("tools");
  // A view with a similar label shows that a leftover listener is not matched to a newcomer.
  registry.add("tools-2", "tools-2");
  bool finished = false;
  bus.emit_all("e", nullptr, [&](Result<void> emitted) {
    finished = true;
    EXPECT_TRUE(emitted.ok());
  });
  EXPECT_TRUE(finished);
  EXPECT_TRUE(registry.view("tools-2").evaluated.empty());
}

TEST_F(EventBusTest, FailedListenRecordsNothing) {
  // The registration script fails in the page, so the bus must answer with that error and keep no
  // record of the listener.
  registry.view("main").failure = "SyntaxError";
  std::optional<Result<std::uint32_t>> outcome;
  bus.listen(registry.calling("main"), "e", EmitTarget::any(), 1, [&](auto result) { outcome = std::move(result); });
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, Error{"SyntaxError"});
  // With the view working again, an emit would evaluate a script in main if the failed listener
  // had been recorded.
  registry.view("main").failure.reset();
  EXPECT_FALSE(emitted([&](EmitDone d) { bus.emit_all("e", nullptr, std::move(d)); }));
  EXPECT_TRUE(evaluated("main").empty());
}

// The quote in this name would end the quoted string in the delivery script, so the name must be
// refused before any script is built.
TEST_F(EventBusTest, InvalidHostEventNameIsRefusedWithoutEvaluating) {
  listen("main", "e", EmitTarget::any());
  EXPECT_EQ(emitted([&](EmitDone d) { bus.emit_all("e'); alert(1); ('", nullptr, std::move(d)); }),
            "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.");
  EXPECT_TRUE(evaluated("main").empty());
}

TEST_F(EventBusTest, PayloadTextThatIsNotUtf8StillArrives) {
  const auto id = listen("main", "shell://drag-drop", EmitTarget::labelled(Kind::Window, "main"));
  // The byte E9 on its own is not valid UTF-8.
  const platform::DragEvent drop{platform::DragPhase::Drop, {"/tmp/caf\xE9"}, 3, 4};
  EXPECT_FALSE(emitted(
      [&](EmitDone d) { bus.emit_drag_from_window("main", WindowWebviewLabel::OtherOrNone, drop, std::move(d)); }));
  const std::uint32_t only[] = {id};
  ASSERT_EQ(evaluated("main").size(), 1u);
  // EF BF BD is U+FFFD in UTF-8, so the bad byte is replaced and written raw, not as an escape.
  // The whole-number position 3, 4 appears as 3.0 and 4.0 because the payload stores
  // floating-point values.
  EXPECT_EQ(evaluated("main")[0],
            delivery_script("shell://drag-drop",
                            "{\"paths\":[\"/tmp/caf\xEF\xBF\xBD\"],\"position\":{\"x\":3.0,\"y\":4.0}}", only));
}

// The same drag over main takes three routes. A window hosting a web view of its own label reaches
// both listeners, a window without one reaches only the Window listener, and a web view reaches
// only the Webview listener.
TEST_F(EventBusTest, DragsFollowTheRouteOfTheirReporter) {
  const auto webview_listener = listen("main", "shell://drag-over", EmitTarget::labelled(Kind::Webview, "main"));
  const auto window_listener = listen("main", "shell://drag-over", EmitTarget::labelled(Kind::Window, "main"));
  const platform::DragEvent over{platform::DragPhase::Over, {}, 1, 2};
  // An over event carries a position but no paths key.
  const std::string payload = R"({"position":{"x":1.0,"y":2.0}})";
  struct Case {
    const char* route;
    std::function<void(EmitDone)> emit;
    std::vector<std::uint32_t> reached;
  };
  const Case cases[] = {
      {"window hosting a web view of its label",
       [&](EmitDone d) { bus.emit_drag_from_window("main", WindowWebviewLabel::Same, over, std::move(d)); },
       {webview_listener, window_listener}},
      {"window without one",
       [&](EmitDone d) { bus.emit_drag_from_window("main", WindowWebviewLabel::OtherOrNone, over, std::move(d)); },
       {window_listener}},
      {"web view", [&](EmitDone d) { bus.emit_drag_from_webview("main", over, std::move(d)); }, {webview_listener}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(emitted(c.emit)) << c.route;
    // One script must carry all the reached ids in ascending order, so webview_listener,
    // registered first, comes first.
    EXPECT_EQ(evaluated("main"), std::vector<std::string>{delivery_script("shell://drag-over", payload, c.reached)})
        << c.route;
  }
}

}  // namespace
}  // namespace tovrel::bridge
