/*
 * Answers the page's event commands by reading their arguments and passing them to the EventBus.
 * invoke picks a handler by name, and the handler reads one argument after another, stopping at
 * the first bad one. unlisten answers before it returns; the others leave the answer to a callback
 * that the bus calls with the outcome.
 */
#include "bridge/events/event_group.hpp"

#include "bridge/events/command_arguments.hpp"
#include "bridge/scripts/group_scripts.hpp"

namespace tovrel::bridge {
namespace {

// Reads an argument, or answers the call with its failure and says so.
template <typename T>
const T* read(const Result<T>& argument, const Resolver& resolver) {
  // The pointer leads into the Result, so callers keep that Result in a named local; a temporary
  // would leave the pointer dangling. On null the call has already been answered and the caller
  // just returns.
  if (!argument) {
    resolver.resolve(CallReply::failure(argument.error().message));
    return nullptr;
  }
  return &argument.value();
}

// Captures the resolver by value because the emit may end after the handler has returned. Success
// reaches the page as JSON null.
EmitDone answer_with(const Resolver& resolver) {
  return [resolver](Result<void> emitted) {
    resolver.resolve(emitted ? CallReply::success(nullptr) : CallReply::failure(emitted.error().message));
  };
}

}  // namespace

EventGroup::EventGroup(EventBus& bus) : bus_(bus) {}

std::string_view EventGroup::name() const { return "event"; }

// The names must agree with the branches of invoke. The list is static, so the returned reference
// stays valid after the call.
const std::vector<std::string>& EventGroup::commands() const {
  static const std::vector<std::string> catalog{"emit", "emit_to", "listen", "unlisten"};
  return catalog;
}

std::optional<std::string> EventGroup::page_script() const { return event_group_script(); }

// True means the command was taken on, even when its arguments were bad or its answer is still to
// come. False leaves the resolver unused.
bool EventGroup::invoke(std::string_view command, const BridgeCall& call, const CallingWebView& webview,
                        const Resolver& resolver) {
  if (command == "listen") {
    listen(call, webview, resolver);
  } else if (command == "unlisten") {
    unlisten(call, resolver);
  } else if (command == "emit") {
    emit(call, resolver);
  } else if (command == "emit_to") {
    emit_to(call, resolver);
  } else {
    return false;
  }
  return true;
}

void EventGroup::listen(const BridgeCall& call, const CallingWebView& webview, const Resolver& resolver) {
  const CommandArguments arguments("listen", call.body);
  const auto event_argument = arguments.event_name("event");
  const auto* event = read(event_argument, resolver);
  if (event == nullptr) return;
  const auto target_argument = arguments.target("target");
  const auto* target = read(target_argument, resolver);
  if (target == nullptr) return;
  const auto handler_argument = arguments.unsigned32("handler");
  const auto* handler = read(handler_argument, resolver);
  if (handler == nullptr) return;

  // On success the page receives the listener id as a number, the value it later sends to unlisten
  // as "eventId".
  bus_.listen(webview, *event, *target, *handler, [resolver](Result<std::uint32_t> listener_id) {
    if (listener_id) {
      resolver.resolve(CallReply::success(listener_id.value()));
    } else {
      resolver.resolve(CallReply::failure(listener_id.error().message));
    }
  });
}

void EventGroup::unlisten(const BridgeCall& call, const Resolver& resolver) {
  const CommandArguments arguments("unlisten", call.body);
  const auto event_argument = arguments.event_name("event");
  const auto* event = read(event_argument, resolver);
  if (event == nullptr) return;
  const auto id_argument = arguments.unsigned32("eventId");
  const auto* id = read(id_argument, resolver);
  if (id == nullptr) return;
  // The bus returns nothing, so an id without a listener is answered with success too.
  bus_.unlisten(*event, *id);
  resolver.resolve(CallReply::success(nullptr));
}

void EventGroup::emit(const BridgeCall& call, const Resolver& resolver) {
  const CommandArguments arguments("emit", call.body);
  const auto event_argument = arguments.event_name("event");
  const auto* event = read(event_argument, resolver);
  if (event == nullptr) return;
  // A missing payload is sent as null and does not fail the call.
  bus_.emit_all(*event, arguments.optional_json("payload"), answer_with(resolver));
}

// Reads the target before the event, so a call with both wrong is answered with the target's
// error.
void EventGroup::emit_to(const BridgeCall& call, const Resolver& resolver) {
  const CommandArguments arguments("emit_to", call.body);
  const auto target_argument = arguments.target("target");
  const auto* target = read(target_argument, resolver);
  if (target == nullptr) return;
  const auto event_argument = arguments.event_name("event");
  const auto* event = read(event_argument, resolver);
  if (event == nullptr) return;
  bus_.emit_to(*target, *event, arguments.optional_json("payload"), answer_with(resolver));
}

}  // namespace tovrel::bridge
