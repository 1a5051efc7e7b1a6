/*
 * Brings two transports onto one path. Scheme requests and script messages are each parsed,
 * matched to their web view and given a resolver that answers in the transport's own way; dispatch
 * then puts the call through the gate and the router. dispatch relies on the key having matched
 * and on the labels having been filled from the registry. A call with a wrong key never gets
 * there: a message is dropped, while a scheme request is kept open in a bounded store per web
 * view, which remove_webview clears. Only scheme requests count against the body budget.
 */
#include "bridge/invoke/invoker.hpp"

#include "bridge/invoke/answer_script.hpp"
#include "bridge/invoke/reply.hpp"
#include "bridge/invoke/scheme_request_parser.hpp"
#include "bridge/invoke/scheme_response.hpp"
#include "bridge/invoke/script_message_parser.hpp"

namespace tovrel::bridge {
namespace {

CallingWebView calling(const WebViewEntry& webview) {
  return {webview.window_label, webview.webview_label, webview.evaluate};
}

}  // namespace

Invoker::Invoker(std::string invoke_key, const AccessGate& gate, CommandRouter& router, ChannelDataQueue& channel_queue,
                 const WebViewRegistry& webviews, LineSink diagnostics, std::size_t calls_in_flight_limit)
    : invoke_key_(std::move(invoke_key)),
      gate_(gate),
      router_(router),
      channel_queue_(channel_queue),
      webviews_(webviews),
      key_mismatch_line_("a page call was dropped because its invoke key did not match the host's",
                         std::move(diagnostics)),
      body_budget_(calls_in_flight_limit) {}

void Invoker::handle_scheme_request(std::string_view webview_label, platform::SchemeRequest request,
                                    platform::SchemeResponder responder) {
  // OPTIONS and unsupported methods are answered before the web view lookup, so they need neither
  // a known web view nor a key.
  if (request.method == "OPTIONS") return responder(options_response());
  if (request.method != "POST") return responder(text_response(405, "only POST and OPTIONS are allowed"));
  const auto webview = webviews_.find(webview_label);
  if (!webview) return responder(text_response(500, "failed to acquire webview reference"));

  // Taken out now because the next statement moves the request away; dispatch still needs the
  // engine's page address beside the Origin that becomes call.url.
  const std::string page_url = std::move(request.page_url);
  // The free budget is read here but reserved only further down. No other call can claim it in
  // between, as calls arrive on the main thread; answers from other threads can only free more.
  auto parsed = parse_scheme_request(
      std::move(request), [this](std::string_view key) { return has_invoke_key(key); }, body_budget_.available());
  if (!parsed) return responder(text_response(500, parsed.error().message));
  if (const auto* mismatch = std::get_if<KeyMismatch>(&parsed.value())) {
    // The responder is handed over uncalled, and no budget is reserved because the body was only
    // measured.
    return hold_unanswered(webview_label, std::move(responder), mismatch->body_size);
  }
  BridgeCall& call = std::get<BridgeCall>(parsed.value());
  call.window_label = webview->window_label;
  call.webview_label = webview->webview_label;

  // The body counts against the budget until the call is answered.
  const Resolver resolver([responder = std::move(responder), held = body_budget_.reserve(call.body_size)](
                              CallReply reply) { responder(answer_response(reply)); });
  dispatch(call, page_url, *webview, resolver);
}

void Invoker::handle_script_message(std::string_view webview_label, std::string_view body, std::string_view page_url) {
  const auto webview = webviews_.find(webview_label);
  if (!webview) return;

  auto parsed = parse_script_message(body);
  if (!parsed) {
    // Without a parsed message there are no callback ids to answer to, so the error goes to the
    // page's console.
    webview->evaluate(console_error_script(parsed.error().message), {});
    return;
  }
  ScriptMessage& message = parsed.value();
  BridgeCall& call = message.call;
  // A message has no request to hold open: it is simply never answered.
  if (!has_invoke_key(call.invoke_key)) return key_mismatch_line_.happened();
  // The named frame only narrows: the call is that frame's, and local only
  // when the web view's own page is local too.
  call.url = message.frame_url.value_or(std::string(page_url));
  call.window_label = webview->window_label;
  call.webview_label = webview->webview_label;

  // The evaluator and both ids are captured by value, since an answer may come after this method
  // has returned and its locals are gone.
  const Resolver resolver([evaluate = webview->evaluate, callback = call.callback, error = call.error](
                              CallReply reply) { evaluate(answer_script(reply, callback, error), {}); });
  // The payload is parsed only once the key has matched and the resolver exists, so malformed JSON
  // is reported through the page's error callback.
  if (message.payload_text) {
    auto payload = parse_payload_text(*message.payload_text);
    if (!payload) return resolver.resolve(failure_reply(payload.error().message));
    call.body = std::move(payload).value();
  }
  dispatch(call, page_url, *webview, resolver);
}

void Invoker::remove_webview(std::string_view webview_label) {
  channel_queue_.remove_webview(webview_label);
  // Erasing destroys the held responders without calling them.
  if (const auto unanswered = unanswered_.find(webview_label); unanswered != unanswered_.end()) {
    unanswered_.erase(unanswered);
  }
}

void Invoker::dispatch(const BridgeCall& call, std::string_view page_url, const WebViewEntry& webview,
                       const Resolver& resolver) {
  // The gate gets a classification made from both addresses, the one the call gives for itself and
  // the one of the web view's top document.
  const GateDecision decision = gate_.check(call, gate_.classify(call.url, page_url));
  if (const auto* refused = std::get_if<GateRefused>(&decision)) {
    resolver.resolve(failure_reply(refused->message));
    return;
  }
  router_.route(std::get<GatePassed>(decision).name, call, calling(webview), resolver);
}

void Invoker::hold_unanswered(std::string_view webview_label, platform::SchemeResponder responder,
                              std::size_t body_size) {
  // The call may come from a page that was never given the key, so it
  // learns nothing back, not even that it failed.
  key_mismatch_line_.happened();
  auto held = unanswered_.find(webview_label);
  if (held == unanswered_.end()) held = unanswered_.emplace(std::string(webview_label), HeldRequests{}).first;
  HeldRequests& requests = held->second;
  // The newest request goes in before the trimming. Its measured body is at most
  // page_call_size_limit, which is also the limit on the total, so it fits alone and the loop
  // stops before the deque is empty. With 40 MiB held, a new body of 30 MiB makes 70, and the
  // oldest go until at most 64 MiB remain.
  requests.requests.push_back({std::move(responder), body_size});
  requests.body_bytes += body_size;
  // The oldest go, answered as the engine answers a request nobody took.
  while (requests.requests.size() > max_unanswered_per_webview || requests.body_bytes > max_unanswered_body_bytes) {
    // The entry leaves the deque and the byte total before its responder runs, so both are already
    // right when outside code is called.
    Unanswered oldest = std::move(requests.requests.front());
    requests.requests.pop_front();
    requests.body_bytes -= oldest.body_size;
    oldest.responder(text_response(500, "request was dropped"));
  }
}

// Takes as long wherever the keys differ, so timing tells nothing about the key.
bool Invoker::has_invoke_key(std::string_view key) const {
  // The loop below indexes both strings by one counter, so their lengths must agree first.
  if (key.size() != invoke_key_.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < key.size(); ++i) {
    // OR keeps the bits of earlier mismatches, so the result is zero only if every pair of bytes
    // was equal.
    difference |= static_cast<unsigned char>(key[i] ^ invoke_key_[i]);
  }
  return difference == 0;
}

}  // namespace tovrel::bridge
