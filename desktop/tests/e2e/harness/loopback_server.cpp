#include "loopback_server.hpp"

#include <libsoup/soup.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "pages/pages.hpp"
#include "glib_ptr.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::chrono::seconds start_timeout{30};

struct Answer {
  guint status = SOUP_STATUS_OK;
  std::string content_type = "text/plain; charset=utf-8";
  std::string body{};
  std::vector<std::pair<std::string, std::string>> headers{};
};

void send(SoupServerMessage* message, const Answer& answer) {
  auto* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_message_headers_replace(headers, "Access-Control-Allow-Origin", "*");
  for (const auto& [name, value] : answer.headers) soup_message_headers_replace(headers, name.c_str(), value.c_str());
  soup_server_message_set_status(message, answer.status, nullptr);
  soup_server_message_set_response(message, answer.content_type.c_str(), SOUP_MEMORY_COPY, answer.body.data(),
                                   answer.body.size());
}

std::string request_body(SoupServerMessage* message) {
  GBytesPtr bytes(soup_message_body_flatten(soup_server_message_get_request_body(message)));
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  return data != nullptr ? std::string(data, size) : std::string();
}

std::optional<std::uint16_t> listening_port(SoupServer* server) {
  GSList* uris = soup_server_get_uris(server);
  std::optional<std::uint16_t> port;
  for (GSList* item = uris; item != nullptr; item = item->next) {
    auto* uri = static_cast<GUri*>(item->data);
    if (!port && g_uri_get_port(uri) > 0) port = static_cast<std::uint16_t>(g_uri_get_port(uri));
    g_uri_unref(uri);
  }
  g_slist_free(uris);
  return port;
}

}  // namespace

// The server thread and what it shares with the test's thread.
class LoopbackServer::Worker {
 public:
  Expected<std::uint16_t> start() {
    std::promise<Expected<std::uint16_t>> started;
    auto result = started.get_future();
    thread_ = std::thread([this, promise = std::move(started)]() mutable { serve_until_stopped(promise); });
    if (result.wait_for(start_timeout) != std::future_status::ready) {
      stop();
      return Failure{"the loopback server did not start"};
    }
    auto port = result.get();
    if (port) port_ = *port;
    return port;
  }

  ~Worker() { stop(); }

  std::uint16_t port() const { return port_; }

  void serve(std::string path, TestPage page) {
    std::lock_guard lock(mutex_);
    pages_.insert_or_assign(std::move(path), std::move(page));
  }

  std::optional<nlohmann::json> wait_for_report(std::string_view name, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    auto matching = [&] { return std::find_if(reports_.begin(), reports_.end(), [&](auto& r) { return r.first == name; }); };
    if (!arrived_.wait_for(lock, timeout, [&] { return matching() != reports_.end(); })) return std::nullopt;
    auto report = matching();
    auto value = std::move(report->second);
    reports_.erase(report);
    return value;
  }

  bool wait_for_request(std::string_view path, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    auto matching = [&] { return std::find(requested_paths_.begin(), requested_paths_.end(), path); };
    if (!arrived_.wait_for(lock, timeout, [&] { return matching() != requested_paths_.end(); })) return false;
    requested_paths_.erase(matching());
    return true;
  }

 private:
  void stop() {
    stopping_ = true;
    if (GMainContext* context = context_.load()) g_main_context_wakeup(context);
    if (thread_.joinable()) thread_.join();
  }

  // libsoup attaches the server to the thread-default context of the thread that
  // starts listening, so everything from creation to disconnection happens here.
  void serve_until_stopped(std::promise<Expected<std::uint16_t>>& started) {
    GMainContextPtr context(g_main_context_new());
    g_main_context_push_thread_default(context.get());
    {
      GObjectPtr<SoupServer> server(soup_server_new(nullptr, nullptr));
      soup_server_add_handler(server.get(), nullptr, &Worker::on_request, this, nullptr);
      GError* raw_error = nullptr;
      std::optional<std::uint16_t> port;
      if (soup_server_listen_local(server.get(), 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &raw_error)) {
        port = listening_port(server.get());
      }
      GErrorPtr error(raw_error);
      if (!port) {
        started.set_value(Failure{"cannot listen on 127.0.0.1: " +
                                  std::string(error ? error->message : "no port was reported")});
      } else {
        context_ = context.get();
        started.set_value(*port);
        while (!stopping_) g_main_context_iteration(context.get(), TRUE);
        context_ = nullptr;
      }
      soup_server_disconnect(server.get());
    }
    g_main_context_pop_thread_default(context.get());
  }

  static void on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
    auto* worker = static_cast<Worker*>(self);
    worker->note_request(path);
    send(message, worker->answer(soup_server_message_get_method(message), path, message));
  }

  void note_request(std::string path) {
    {
      std::lock_guard lock(mutex_);
      requested_paths_.push_back(std::move(path));
    }
    arrived_.notify_all();
  }

  Answer answer(std::string_view method, std::string_view path, SoupServerMessage* message) {
    if (path == report_path) {
      if (method == "OPTIONS") {
        return {.status = SOUP_STATUS_NO_CONTENT,
                .headers = {{"Access-Control-Allow-Methods", "POST"}, {"Access-Control-Allow-Headers", "Content-Type"}}};
      }
      if (method != "POST") return {.status = SOUP_STATUS_METHOD_NOT_ALLOWED, .body = "reports are POSTed"};
      return take_report(request_body(message));
    }
    for (const auto& [script_path, script] : {std::pair{report_script_path, embedded::e2e_report_script()},
                                               std::pair{checkpoint_script_path, embedded::e2e_checkpoint_script()}}) {
      if (path == script_path) {
        return {.content_type = "text/javascript; charset=utf-8", .body = std::string(script.begin(), script.end())};
      }
    }
    std::lock_guard lock(mutex_);
    auto page = pages_.find(std::string(path));
    if (page == pages_.end()) return {.status = SOUP_STATUS_NOT_FOUND, .body = "no test page at " + std::string(path)};
    return {.content_type = page->second.content_type, .body = page->second.body, .headers = page->second.headers};
  }

  Answer take_report(const std::string& body) {
    auto report = nlohmann::json::parse(body, nullptr, false);
    if (!report.is_object() || !report.contains("name") || !report["name"].is_string()) {
      return {.status = SOUP_STATUS_BAD_REQUEST, .body = "a report is a JSON object with a string \"name\""};
    }
    {
      std::lock_guard lock(mutex_);
      reports_.emplace_back(report["name"].get<std::string>(), report.value("value", nlohmann::json()));
    }
    arrived_.notify_all();
    return {.status = SOUP_STATUS_NO_CONTENT};
  }

  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<GMainContext*> context_{nullptr};
  std::uint16_t port_ = 0;

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::map<std::string, TestPage, std::less<>> pages_;
  std::deque<std::pair<std::string, nlohmann::json>> reports_;
  std::deque<std::string> requested_paths_;
};

Expected<LoopbackServer> LoopbackServer::start() {
  auto worker = std::make_unique<Worker>();
  auto port = worker->start();
  if (!port) return Failure{port.error()};
  return LoopbackServer(std::move(worker));
}

LoopbackServer::LoopbackServer(std::unique_ptr<Worker> worker) : worker_(std::move(worker)) {}
LoopbackServer::LoopbackServer(LoopbackServer&&) noexcept = default;
LoopbackServer& LoopbackServer::operator=(LoopbackServer&&) noexcept = default;
LoopbackServer::~LoopbackServer() = default;

std::uint16_t LoopbackServer::port() const { return worker_->port(); }

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

void LoopbackServer::serve(std::string path, TestPage page) { worker_->serve(std::move(path), std::move(page)); }

void LoopbackServer::pass_checkpoint(std::string_view name, int sequence) {
  serve("/checkpoint/" + std::string(name) + "/" + std::to_string(sequence), {.body = "passed"});
}

std::optional<nlohmann::json> LoopbackServer::wait_for_report(std::string_view name,
                                                              std::chrono::milliseconds timeout) {
  return worker_->wait_for_report(name, timeout);
}

bool LoopbackServer::wait_for_request(std::string_view path, std::chrono::milliseconds timeout) {
  return worker_->wait_for_request(path, timeout);
}

}  // namespace tovrel::e2e
