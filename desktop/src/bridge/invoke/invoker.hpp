#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "bridge/access/access_gate.hpp"
#include "bridge/invoke/call_body_budget.hpp"
#include "bridge/invoke/channel_data_queue.hpp"
#include "bridge/invoke/command_router.hpp"
#include "bridge/invoke/page_json.hpp"
#include "bridge/invoke/script_message_parser.hpp"
#include "bridge/invoke/throttled_line.hpp"
#include "bridge/webview_registry.hpp"
#include "platform/seam/scheme.hpp"

namespace tovrel::bridge {

// Receives every page call from both transports, checks it and routes it,
// and sends its answer back the way it came. Calls arrive on the main thread;
// answers may come from any thread, since the scheme responder and the
// script evaluator may be used from any thread.
class Invoker {
 public:
  // Everything passed by reference must outlive the invoker.
  Invoker(std::string invoke_key, const AccessGate& gate, CommandRouter& router, ChannelDataQueue& channel_queue,
          const WebViewRegistry& webviews, LineSink diagnostics = standard_error_sink(),
          std::size_t calls_in_flight_limit = page_calls_in_flight_limit);

  // One request of the page-call scheme from the web view with that label.
  void handle_scheme_request(std::string_view webview_label, platform::SchemeRequest request,
                             platform::SchemeResponder responder);

  // One string posted to the page-call message handler; page_url is the
  // engine's address of the web view's top document, which bounds the
  // trust of what the message says of itself.
  void handle_script_message(std::string_view webview_label, std::string_view body, std::string_view page_url);

  // Forgets what was queued for a web view that has been destroyed, and the
  // calls it made that are never answered.
  void remove_webview(std::string_view webview_label);

 private:
  // Gates and routes a call whose key has matched, made while the web view's
  // top document was at page_url.
  void dispatch(const BridgeCall& call, std::string_view page_url, const WebViewEntry& webview,
                const Resolver& resolver);
  bool has_invoke_key(std::string_view key) const;
  void hold_unanswered(std::string_view webview_label, platform::SchemeResponder responder, std::size_t body_size);

  std::string invoke_key_;
  const AccessGate& gate_;
  CommandRouter& router_;
  ChannelDataQueue& channel_queue_;
  const WebViewRegistry& webviews_;
  ThrottledLine key_mismatch_line_;
  CallBodyBudget body_budget_;
  // The requests of calls dropped for a wrong key, by web view, never
  // answered: letting one go would have the web view layer finish it with an
  // error of its own, and the page would learn that the call failed. Their
  // bodies were never kept by the host, but the engine keeps each open
  // request's body, so only the newest are held, as many and as large as
  // the limits below allow, and a page sending wrong keys cannot grow them.
  struct Unanswered {
    platform::SchemeResponder responder;
    std::size_t body_size = 0;
  };
  struct HeldRequests {
    std::deque<Unanswered> requests;
    std::size_t body_bytes = 0;
  };
  static constexpr std::size_t max_unanswered_per_webview = 64;
  static constexpr std::size_t max_unanswered_body_bytes = page_call_size_limit;
  std::map<std::string, HeldRequests, std::less<>> unanswered_;
};

}  // namespace tovrel::bridge
