// The floor: the smallest honest program on the engine the host runs on. One
// 1280x800 window with one web view, one custom scheme that answers every
// request at once on the main thread with the same refusal, one script message
// handler that answers each message with one evaluated script, and one user
// script. Like the host it keeps its
// website data on disk and runs the web process in the sandbox, because any
// program that shows an untrusted remote page must; everything else the host
// does is cost the floor does not pay. It renders as the host does on this
// machine, since the policy is the engine's best choice here, not host code.
// The page to load is the first argument; a second one,
// --hardware-acceleration=always or =never, overrides the policy, for
// measuring what it does.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "embedded_floor.hpp"
#include "platform/gtk/gtk_acceleration_policy.hpp"
#include "platform/gtk/sandbox_buses.hpp"

namespace {

constexpr const char* scheme_name = "floor";
constexpr const char* message_handler_name = "ipc";
constexpr const char* data_directory_name = "tovrel-bench-floor";

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<gchar, GFree>;

struct GBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

// The answer to every call: the refusal the host gives the bench's command,
// made once. The floor's answer depends on nothing the page sends, so it reads
// nothing of the request: the engine allows no less work for a call.
constexpr std::string_view refused_command = "plugin:window|title";

const std::string& refusal_json() {
  static const std::string text =
      nlohmann::json("Command " + std::string(refused_command) + " not allowed by ACL").dump();
  return text;
}

enum class Answer { Call, Content };

void finish(WebKitURISchemeRequest* request, Answer kind, GBytesPtr body) {
  const char* content_type = kind == Answer::Call ? "application/json" : "text/html";
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(body.get()))));
  // A refused call says so by its status, which the page reads without a header.
  webkit_uri_scheme_response_set_status(response.get(), kind == Answer::Call ? 403 : 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type);
  // Without this header the page's fetch fails.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "*");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (method != nullptr && std::string_view(method) == "POST") {
    const auto& body = refusal_json();
    finish(request, Answer::Call, GBytesPtr(g_bytes_new_static(body.data(), body.size())));
    return;
  }
  const auto page = tovrel::embedded::floor_local_page();
  finish(request, Answer::Content, GBytesPtr(g_bytes_new_static(page.data(), page.size())));
}

// A message is the call's id, a space and its command; the answer settles the
// call of that id with one evaluated script.
void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer view) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (jsc_value_is_string(value) == FALSE) return;
  const GText text(jsc_value_to_string(value));
  char* end = nullptr;
  const unsigned long id = std::strtoul(text.get(), &end, 10);
  if (end == text.get() || *end != ' ') return;
  const std::string script = "window.__floor.refuse(" + std::to_string(id) + "," + refusal_json() + ")";
  webkit_web_view_evaluate_javascript(static_cast<WebKitWebView*>(view), script.c_str(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr, nullptr, nullptr, nullptr);
}

GObjectPtr<WebKitWebContext> make_context() {
  const GText data(g_build_filename(g_get_user_data_dir(), data_directory_name, nullptr));
  const GText cache(g_build_filename(g_get_user_cache_dir(), data_directory_name, nullptr));
  const GText cookies(g_build_filename(data.get(), "cookies.sqlite", nullptr));
  GObjectPtr<WebKitWebsiteDataManager> manager(
      webkit_website_data_manager_new("base-data-directory", data.get(), "base-cache-directory", cache.get(), nullptr));
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager.get()),
                                               cookies.get(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  GObjectPtr<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(manager.get()));
  webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
  webkit_web_context_register_uri_scheme(context.get(), scheme_name, on_scheme_request, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme_name);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme_name);
  return context;
}

GObjectPtr<WebKitUserContentManager> make_content_manager() {
  GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  const auto source = tovrel::embedded::floor_bridge_js();
  const std::string text(source.begin(), source.end());
  WebKitUserScript* script = webkit_user_script_new(text.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager.get(), script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler(manager.get(), message_handler_name);
  return manager;
}

// The policy an argument "--hardware-acceleration=always" or "=never" names.
std::optional<WebKitHardwareAccelerationPolicy> policy_option(std::string_view argument) {
  constexpr std::string_view prefix = "--hardware-acceleration=";
  if (!argument.starts_with(prefix)) return std::nullopt;
  argument.remove_prefix(prefix.size());
  if (argument == "always") return WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS;
  if (argument == "never") return WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const auto policy =
      argc == 3 ? policy_option(argv[2]) : std::optional(tovrel::platform::gtk::acceleration_policy_for_this_machine());
  if ((argc != 2 && argc != 3) || !policy) {
    std::fprintf(stderr, "usage: %s URL [--hardware-acceleration=always|never]\n",
                 argc > 0 ? argv[0] : "tovrel-bench-floor");
    return 2;
  }
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    std::fputs("cannot open a display\n", stderr);
    return 1;
  }
  tovrel::platform::gtk::name_only_buses_the_sandbox_can_bind();
  const auto context = make_context();
  const auto content_manager = make_content_manager();
  auto* view = static_cast<WebKitWebView*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(),
                                                        "user-content-manager", content_manager.get(), nullptr));
  const std::string signal = std::string("script-message-received::") + message_handler_name;
  g_signal_connect(content_manager.get(), signal.c_str(), G_CALLBACK(on_script_message), view);
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view), *policy);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_window_set_title(GTK_WINDOW(window), "Floor");
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(view, argv[1]);
  gtk_main();
  return 0;
}
