#include "ui/shell/page_calls.hpp"

namespace tovrel::ui {

struct PageCalls::Parts {};

PageCalls::PageCalls(std::string, const context::AppContext&, const bridge::WebViewRegistry&, bridge::EventBus&,
                     WindowTitle)
    : parts_(std::make_unique<Parts>()) {}
PageCalls::~PageCalls() = default;
void PageCalls::handle_scheme_request(std::string_view, platform::SchemeRequest, platform::SchemeResponder responder) {
  responder({500, {{"Content-Type", "text/plain"}}, {}});
}
void PageCalls::handle_script_message(std::string_view, std::string_view, std::string_view) {}
std::vector<std::string> PageCalls::group_page_scripts() const { return {}; }
void PageCalls::forget_webview(std::string_view) {}

}  // namespace tovrel::ui
