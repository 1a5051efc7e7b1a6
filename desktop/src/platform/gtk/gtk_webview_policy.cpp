/*
 * Hooks a WebKitGTK view's signals up to a WebViewPolicy and carries out the answers. The policy's
 * address is held in two places: as user data of the signal handlers, and as data on the view
 * itself, where policy_of finds it for callers that have only the view. A navigation or response
 * is settled by use, ignore or download before its handler returns. Disconnecting clears both
 * places and has to happen while view and policy still exist.
 */
#include "platform/gtk/gtk_webview_policy.hpp"

#include <libsoup/soup.h>

#include <string>

#include "platform/gtk/gtk_page_dialogs.hpp"

namespace tovrel::platform::gtk {
namespace {

// GLib keeps the pointer instead of copying the string, so it has to be a literal.
GQuark policy_quark() { return g_quark_from_static_string("tovrel-webview-policy"); }

std::string content_disposition(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  // A response that did not come over HTTP may have no headers; it then reads like one without the
  // header.
  if (headers == nullptr) return {};
  const char* value = soup_message_headers_get_one(headers, "Content-Disposition");
  return value != nullptr ? value : "";
}

void decide_response(WebKitPolicyDecision* decision, WebViewPolicy& policy) {
  auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
  const char* uri = webkit_uri_response_get_uri(response);
  const ResponseInfo info{webkit_response_policy_decision_is_mime_type_supported(response_decision) != FALSE,
                          uri != nullptr && (g_str_has_prefix(uri, "http:") || g_str_has_prefix(uri, "https:")),
                          content_disposition(response)};
  if (policy.decide_response(info) == ResponseDecision::Download) {
    webkit_policy_decision_download(decision);
  } else {
    // Shown as a page if the engine can; what it cannot show fails as a load.
    webkit_policy_decision_use(decision);
  }
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto& policy = *static_cast<WebViewPolicy*>(data);
  // Navigations and new-window actions both arrive as navigation decisions, so they share the code
  // below; a response is another class and would fail that cast.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    decide_response(decision, policy);
    return TRUE;
  }
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  // Without an address there is nothing to ask the policy about, so the navigation is refused.
  if (uri == nullptr || !policy.should_allow_navigation(uri)) {
    webkit_policy_decision_ignore(decision);
  } else {
    webkit_policy_decision_use(decision);
  }
  // TRUE stops the signal here, so WebKit's default handler does not decide as well.
  return TRUE;
}

std::optional<LogicalSize> laid_out_size(GtkWidget* widget) {
  GtkAllocation allocation{};
  gtk_widget_get_allocation(widget, &allocation);
  // GTK gives a widget that was never allocated a 1 by 1 area.
  if (allocation.width <= 1 || allocation.height <= 1) return std::nullopt;
  return LogicalSize{static_cast<double>(allocation.width), static_cast<double>(allocation.height)};
}

// No web view is ever handed back: one related to ours would share our page
// bridge, and its calls would pass for ours. The opener's call gets no window
// object, and whatever opens loads the address itself.
GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer data) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  NewWindowRequest new_window;
  // A missing address becomes an empty one, and the policy is still told.
  new_window.url = uri != nullptr ? uri : "";
  new_window.opener_size = laid_out_size(GTK_WIDGET(view));
  static_cast<WebViewPolicy*>(data)->did_request_new_window(new_window);
  return nullptr;
}

}  // namespace

void connect_webview_policy(WebKitWebView* view, WebViewPolicy& policy) {
  g_object_set_qdata(G_OBJECT(view), policy_quark(), &policy);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &policy);
  g_signal_connect(view, "create", G_CALLBACK(on_create), &policy);
  connect_page_dialogs(view, policy);
}

void disconnect_webview_policy(WebKitWebView* view, WebViewPolicy& policy) {
  // Matches handlers by their data pointer, so this must be the same policy object that was
  // connected.
  g_signal_handlers_disconnect_by_data(view, &policy);
  g_object_set_qdata(G_OBJECT(view), policy_quark(), nullptr);
}

WebViewPolicy* policy_of(WebKitWebView* view) {
  if (view == nullptr) return nullptr;
  return static_cast<WebViewPolicy*>(g_object_get_qdata(G_OBJECT(view), policy_quark()));
}

}  // namespace tovrel::platform::gtk
