#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/scheme.hpp"

namespace tovrel::bridge {
class EventBus;
class WebViewRegistry;
}  // namespace tovrel::bridge
namespace tovrel::context {
struct AppContext;
}

namespace tovrel::ui {

// The page bridge as the shell wires it: the command groups in their
// registration order, the access gate, the channel queue and the invoke
// protocol's two transports. Calls arrive on the main thread.
class PageCalls {
 public:
  using WindowTitle = std::function<std::optional<std::string>(std::string_view window_label)>;

  PageCalls(std::string invoke_key, const context::AppContext& context, const bridge::WebViewRegistry& webviews,
            bridge::EventBus& events, WindowTitle window_title);
  ~PageCalls();
  PageCalls(const PageCalls&) = delete;
  PageCalls& operator=(const PageCalls&) = delete;

  void handle_scheme_request(std::string_view webview_label, platform::SchemeRequest request,
                             platform::SchemeResponder responder);
  void handle_script_message(std::string_view webview_label, std::string_view body, std::string_view page_uri);
  // The registered groups' page scripts, in registration order.
  std::vector<std::string> group_page_scripts() const;
  // Drops what the bridge keeps for a destroyed web view.
  void forget_webview(std::string_view webview_label);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tovrel::ui
