#include "platform/gtk/gtk_scheme.hpp"

#include <libsoup/soup.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "base/ascii.hpp"
#include "platform/gtk/gobject_ptr.hpp"

namespace tovrel::platform::gtk {
namespace {

// The named headers the request has, looked up by name in the engine's list
// rather than copying every header out of it.
Headers request_headers(WebKitURISchemeRequest* request, const std::vector<std::string>& names) {
  Headers headers;
  if (names.empty()) return headers;
  SoupMessageHeaders* soup_headers = webkit_uri_scheme_request_get_http_headers(request);
  if (soup_headers == nullptr) return headers;
  headers.reserve(names.size());
  for (const auto& name : names) {
    if (const char* value = soup_message_headers_get_one(soup_headers, name.c_str())) headers.push_back({name, value});
  }
  return headers;
}

GObjectPtr<GInputStream> body_stream(WebKitURISchemeRequest* request) {
  return GObjectPtr<GInputStream>::adopt(webkit_uri_scheme_request_get_http_body(request));
}

// Reads the body straight into the bytes the call keeps, once, and stops as
// soon as it passes the limit; the engine's stream has no length to ask for.
std::optional<Bytes> read_body(WebKitURISchemeRequest* request, std::size_t limit) {
  Bytes body;
  const auto stream = body_stream(request);
  if (!stream) return body;
  // Most bodies are a few bytes of JSON: the first step is small, and each
  // later one doubles, so a large body is read in few steps.
  std::size_t step = 1024;
  for (;;) {
    const std::size_t filled = body.size();
    const std::size_t wanted = std::min(step, limit + 1 - filled);
    body.resize(filled + wanted);
    gsize read = 0;
    const gboolean ok = g_input_stream_read_all(stream.get(), body.data() + filled, wanted, &read, nullptr, nullptr);
    body.resize(filled + read);
    if (body.size() > limit) return std::nullopt;
    if (ok == FALSE || read < wanted) break;
    step = std::min(step * 2, std::size_t{4} << 20);
  }
  if (body.capacity() - body.size() > 64 * 1024) body.shrink_to_fit();
  return body;
}

std::optional<std::size_t> measure_body(WebKitURISchemeRequest* request, std::size_t limit) {
  const auto stream = body_stream(request);
  if (!stream) return 0;
  std::size_t length = 0;
  for (;;) {
    const gssize skipped = g_input_stream_skip(stream.get(), 64 * 1024, nullptr, nullptr);
    if (skipped <= 0) return length;
    length += static_cast<std::size_t>(skipped);
    if (length > limit) return std::nullopt;
  }
}

void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
  const auto length = static_cast<gint64>(response.body.size());
  const GBytesPtr bytes(g_bytes_new(response.body.data(), response.body.size()));
  auto stream = GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto answer = GObjectPtr<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status), nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& header : response.headers) {
    soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
    if (equals_ignoring_ascii_case(header.name, "Content-Type")) {
      webkit_uri_scheme_response_set_content_type(answer.get(), header.value.c_str());
    }
  }
  webkit_uri_scheme_response_set_http_headers(answer.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

SchemeResponse fallback_response(std::string_view text, const Headers& fallback_headers) {
  SchemeResponse response{500, {{"Content-Type", "text/plain"}}, Bytes(text.begin(), text.end())};
  response.headers.insert(response.headers.end(), fallback_headers.begin(), fallback_headers.end());
  return response;
}

// One pending request. Whoever answers, the finish runs on the main thread; a
// request nobody answers is finished with a 500 so the page never hangs.
class PendingRequest {
 public:
  PendingRequest(WebKitURISchemeRequest* request, std::shared_ptr<const Headers> fallback_headers)
      : request_(GObjectPtr<WebKitURISchemeRequest>::share(request)), fallback_headers_(std::move(fallback_headers)) {}
  ~PendingRequest() {
    if (!answered_.test_and_set()) {
      finish_on_main_thread(request_.get(), fallback_response("request was dropped", *fallback_headers_));
    }
  }
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;

  void answer(SchemeResponse response) {
    if (answered_.test_and_set()) return;
    finish_on_main_thread(request_.get(), std::move(response));
  }

 private:
  static void finish_on_main_thread(WebKitURISchemeRequest* request, SchemeResponse response) {
    // Most answers come on the main thread already; they finish at once,
    // without a hand-over that would only allocate and call back here.
    if (g_main_context_is_owner(g_main_context_default()) != FALSE) {
      finish(request, std::move(response));
      return;
    }
    struct Finish {
      GObjectPtr<WebKitURISchemeRequest> request;
      SchemeResponse response;
    };
    auto* work = new Finish{GObjectPtr<WebKitURISchemeRequest>::share(request), std::move(response)};
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* finish_work = static_cast<Finish*>(data);
          finish(finish_work->request.get(), std::move(finish_work->response));
          return G_SOURCE_REMOVE;
        },
        work, [](gpointer data) { delete static_cast<Finish*>(data); });
  }

  GObjectPtr<WebKitURISchemeRequest> request_;
  // Shared with the scheme, which every request would otherwise copy.
  std::shared_ptr<const Headers> fallback_headers_;
  std::atomic_flag answered_;
};

std::string handler_key(std::string_view scheme) { return "tovrel-scheme-handler:" + std::string(scheme); }

// What the context keeps of a scheme: the key its web views hold their
// handlers under, the headers of the answers made here, and the request
// headers its handlers read.
struct RegisteredScheme {
  std::string handler_key;
  std::shared_ptr<const Headers> fallback_headers;
  std::vector<std::string> headers_read;
};

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& registered = *static_cast<RegisteredScheme*>(data);
  auto pending = std::make_shared<PendingRequest>(request, registered.fallback_headers);
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const auto* handler =
      view != nullptr
          ? static_cast<const SchemeHandler*>(g_object_get_data(G_OBJECT(view), registered.handler_key.c_str()))
          : nullptr;
  if (handler == nullptr) {
    pending->answer(fallback_response("failed to acquire webview reference", *registered.fallback_headers));
    return;
  }
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // Nothing is read until it is asked for, and only while the handler runs,
  // when the engine still holds the request: a bare pointer, which the
  // functions keep without an allocation of their own.
  RequestBody body{[request](std::size_t limit) { return read_body(request, limit); },
                   [request](std::size_t limit) { return measure_body(request, limit); }};
  const char* page_url = webkit_web_view_get_uri(view);
  SchemeRequest incoming{method != nullptr ? method : "GET", webkit_uri_scheme_request_get_uri(request),
                         request_headers(request, registered.headers_read), std::move(body),
                         page_url != nullptr ? page_url : ""};
  // Page input ends here; nothing it makes the handler throw may unwind
  // through the engine, which cannot carry an exception.
  try {
    (*handler)(std::move(incoming), [pending](SchemeResponse response) { pending->answer(std::move(response)); });
  } catch (const std::exception& error) {
    pending->answer(fallback_response(error.what(), *registered.fallback_headers));
  }
}

void register_scheme_once(WebKitWebContext* context, const SchemeService& service) {
  const auto key = handler_key(service.scheme);
  if (g_object_get_data(G_OBJECT(context), key.c_str()) != nullptr) return;
  g_object_set_data(G_OBJECT(context), key.c_str(), GINT_TO_POINTER(1));
  webkit_web_context_register_uri_scheme(
      context, service.scheme.c_str(), on_scheme_request,
      new RegisteredScheme{key, std::make_shared<const Headers>(service.fallback_headers), service.headers_read},
      [](gpointer data) { delete static_cast<RegisteredScheme*>(data); });
  // A page on https may fetch only a secure scheme; registering it as local
  // would block fetches from http and https pages altogether.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, service.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, service.scheme.c_str());
}

}  // namespace

void set_scheme_handler(WebKitWebContext* context, WebKitWebView* view, const SchemeService& service) {
  register_scheme_once(context, service);
  g_object_set_data_full(G_OBJECT(view), handler_key(service.scheme).c_str(), new SchemeHandler(service.handler),
                         [](gpointer data) { delete static_cast<SchemeHandler*>(data); });
}

}  // namespace tovrel::platform::gtk
