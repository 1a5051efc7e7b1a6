/*
 * Connects the shell's two page-call transports, scheme requests and script messages, to one
 * bridge invoker. The constructor builds a private Parts, whose own constructor registers the
 * built-in command groups on the router that the invoker was given. From then on each public
 * method forwards to the invoker or the router, so both transports share one gate, one router and
 * one channel queue.
 */
#include "ui/shell/page_calls.hpp"

#include "bridge/access/access_gate.hpp"
#include "bridge/events/event_group.hpp"
#include "bridge/invoke/builtin_groups.hpp"
#include "bridge/invoke/channel_data_queue.hpp"
#include "bridge/invoke/command_router.hpp"
#include "bridge/invoke/invoker.hpp"
#include "context/app_context.hpp"

namespace tovrel::ui {

struct PageCalls::Parts {
  Parts(std::string invoke_key, const context::AppContext& context, const bridge::WebViewRegistry& webviews,
        bridge::EventBus& events, WindowTitle window_title)
      : gate(context.access_authority), invoker(std::move(invoke_key), gate, router, channel_queue, webviews) {
    // Registered before any web view exists, so no call can arrive first.
    bridge::register_builtin_groups(router, {context.package_identity, std::move(window_title),
                                             std::make_unique<bridge::EventGroup>(events), channel_queue});
  }

  // Members are initialised in declaration order, whatever the initialiser list says. The
  // invoker's constructor is handed the gate, the router and the queue, so it must stay last;
  // moved up, it would receive objects not yet constructed. Destruction runs in reverse, so the
  // invoker also goes first.
  bridge::AccessGate gate;
  bridge::ChannelDataQueue channel_queue;
  bridge::CommandRouter router;
  bridge::Invoker invoker;
};

PageCalls::PageCalls(std::string invoke_key, const context::AppContext& context,
                     const bridge::WebViewRegistry& webviews, bridge::EventBus& events, WindowTitle window_title)
    : parts_(std::make_unique<Parts>(std::move(invoke_key), context, webviews, events, std::move(window_title))) {}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
PageCalls::~PageCalls() = default;

void PageCalls::handle_scheme_request(std::string_view webview_label, platform::SchemeRequest request,
                                      platform::SchemeResponder responder) {
  parts_->invoker.handle_scheme_request(webview_label, std::move(request), std::move(responder));
}

void PageCalls::handle_script_message(std::string_view webview_label, std::string_view body,
                                      std::string_view page_uri) {
  parts_->invoker.handle_script_message(webview_label, body, page_uri);
}

std::vector<std::string> PageCalls::group_page_scripts() const { return parts_->router.page_scripts(); }

void PageCalls::forget_webview(std::string_view webview_label) { parts_->invoker.remove_webview(webview_label); }

}  // namespace tovrel::ui
