/*
 * Turns events into page scripts and evaluates them in the web views with matching listeners. The
 * public emit functions choose a TargetRule and pass it to emit, which checks the name, collects
 * listener ids and builds a list for deliver_from to work through. listen evaluates its script
 * first and adds the table entry from the callback.
 */
#include "bridge/events/event_bus.hpp"

#include <utility>
#include <vector>

#include "bridge/events/event_name.hpp"
#include "bridge/events/event_scripts.hpp"
#include "bridge/events/host_events.hpp"
#include "bridge/events/listener_id.hpp"

namespace tovrel::bridge {
namespace {

// Holds its own copy of the evaluator, so a running chain does not go back to the registry.
struct Delivery {
  ScriptEvaluator evaluate;
  std::string script;
};

using Deliveries = std::shared_ptr<std::vector<Delivery>>;

// Evaluation results arrive later through done, so the next web view is
// started only from the previous one's result; that way the first failure
// ends the emit and no later page sees the event.
void deliver_from(Deliveries deliveries, std::size_t next, EmitDone done) {
  // Also the way out for an empty list: an emit that nobody listens to succeeds at once.
  if (next == deliveries->size()) {
    if (done) done(Result<void>{});
    return;
  }
  Delivery& delivery = (*deliveries)[next];
  ScriptEvaluator evaluate = delivery.evaluate;
  // The callback shares ownership of the list, which must last until a later result. It is mutable
  // so that the list and done can move on to the next step. With three deliveries and a failure in
  // the second, done gets that error and the third script is not evaluated.
  evaluate(std::move(delivery.script), [deliveries, next, done = std::move(done)](Result<void> evaluated) mutable {
    if (!evaluated) {
      if (done) done(std::move(evaluated));
      return;
    }
    deliver_from(std::move(deliveries), next + 1, std::move(done));
  });
}

}  // namespace

EventBus::EventBus(const WebViewRegistry& registry) : registry_(registry) {}

void EventBus::emit(const TargetRule& rule, std::string_view event, const nlohmann::json& payload, EmitDone done) {
  // The name is written into page script between quotes; only names of the
  // event alphabet may get there.
  if (!is_valid_event_name(event)) {
    // done may be empty for an emit, hence the test before each call.
    if (done) done(Error{std::string(invalid_event_name_message)});
    return;
  }
  // Host payloads may hold file paths that are not valid UTF-8; they reach
  // the page with replacement characters rather than failing the emit.
  const std::string payload_json = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  const auto webviews = registry_.snapshot();
  const auto ids_by_webview = listeners_->collect(event, rule);
  auto deliveries = std::make_shared<std::vector<Delivery>>();
  // The list is complete before the first script runs, so listeners added during the chain miss
  // this event. All matching ids of a web view share one script; a web view without any gets none.
  for (const auto& webview : webviews) {
    const auto ids = ids_by_webview.find(webview.webview_label);
    if (ids == ids_by_webview.end()) continue;
    deliveries->push_back({webview.evaluate, delivery_script(event, payload_json, ids->second)});
  }
  deliver_from(std::move(deliveries), 0, std::move(done));
}

void EventBus::emit_all(std::string_view event, const nlohmann::json& payload, EmitDone done) {
  emit(TargetRule::everything(), event, payload, std::move(done));
}

void EventBus::emit_to(const EmitTarget& target, std::string_view event, const nlohmann::json& payload, EmitDone done) {
  emit(TargetRule::to(target), event, payload, std::move(done));
}

void EventBus::emit_window_event(std::string_view window_label, std::string_view event, const nlohmann::json& payload,
                                 EmitDone done) {
  emit(TargetRule::of_window(std::string(window_label)), event, payload, std::move(done));
}

void EventBus::emit_webview_event(std::string_view webview_label, std::string_view event, const nlohmann::json& payload,
                                  EmitDone done) {
  emit(TargetRule::of_webview(std::string(webview_label)), event, payload, std::move(done));
}

void EventBus::emit_drag_from_window(std::string_view window_label, WindowWebviewLabel hosted,
                                     const platform::DragEvent& drag, EmitDone done) {
  // A window "main" that hosts a web view "main" targets the label "main" with kind AnyLabel;
  // without such a web view the rule of window "main" applies.
  const TargetRule rule =
      hosted == WindowWebviewLabel::Same
          ? TargetRule::to(EmitTarget::labelled(EmitTarget::Kind::AnyLabel, std::string(window_label)))
          : TargetRule::of_window(std::string(window_label));
  emit(rule, drag_event_name(drag.phase), drag_payload(drag), std::move(done));
}

void EventBus::emit_drag_from_webview(std::string_view webview_label, const platform::DragEvent& drag, EmitDone done) {
  emit_webview_event(webview_label, drag_event_name(drag.phase), drag_payload(drag), std::move(done));
}

// Sees recorded listeners only; one whose listen script is still being evaluated does not count
// yet.
bool EventBus::has_close_requested_listener(std::string_view window_label) const {
  return listeners_->any_selected(close_requested_event, TargetRule::of_window(std::string(window_label)));
}

// Unlike in the emits, done is called without a test, so it must not be empty.
void EventBus::listen(const CallingWebView& webview, const std::string& event, const EmitTarget& target,
                      std::uint32_t handler, ListenDone done) {
  if (!is_valid_event_name(event)) {
    done(Error{std::string(invalid_event_name_message)});
    return;
  }
  // The script carries the id, so it is drawn before the evaluation; a failure leaves the number
  // unused.
  const std::uint32_t id = next_listener_id();
  // The callback may run after this call has returned, so the label, event and target are captured
  // as copies.
  webview.evaluate(listen_script(event, id, target, handler),
                   [listeners = listeners_, webview_label = webview.webview_label, event, target, id,
                    done = std::move(done)](Result<void> evaluated) {
                     if (!evaluated) {
                       done(evaluated.error());
                       return;
                     }
                     // Recorded before done reports the id, so an unlisten sent in reply finds the
                     // entry.
                     listeners->add(webview_label, event, target, id);
                     done(id);
                   });
}

// Changes only the table; no script is evaluated in the page here.
void EventBus::unlisten(std::string_view event, std::uint32_t listener_id) { listeners_->remove(event, listener_id); }

void EventBus::remove_webview(std::string_view webview_label) { listeners_->remove_webview(webview_label); }

}  // namespace tovrel::bridge
