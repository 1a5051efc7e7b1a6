/*
 * Runs a libsoup server on its own thread and main context, and passes data between that thread
 * and the test's. Requests reach on_request, which notes the path, works out an Answer and sends
 * it; reports and paths go into Arrivals queues that the test's waiting calls take from. Pages
 * travel the other way through a map under a mutex. The SoupServer itself belongs to the server
 * thread, so pause() and resume() post their work there and block for the result. At any time the
 * port is held either by the listening server or, while paused, by a ReservedPort.
 */
#include "loopback_server.hpp"

#include <libsoup/soup.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "arrivals.hpp"
#include "glib_ptr.hpp"
#include "pages/pages.hpp"
#include "reserved_port.hpp"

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
  // SOUP_MEMORY_COPY because the answer is a temporary of the request handler and its body is gone
  // once that returns.
  soup_server_message_set_response(message, answer.content_type.c_str(), SOUP_MEMORY_COPY, answer.body.data(),
                                   answer.body.size());
}

// Joins the body's chunks into one block. GLib gives a null pointer for empty data, which becomes
// an empty string here.
std::string request_body(SoupServerMessage* message) {
  GBytesPtr bytes(soup_message_body_flatten(soup_server_message_get_request_body(message)));
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  return data != nullptr ? std::string(data, size) : std::string();
}

Expected<GObjectPtr<GTlsCertificate>> test_certificate() {
  const auto certificate = embedded::e2e_test_certificate();
  const auto key = embedded::e2e_test_certificate_key();
  // GLib reads the certificate and its private key from one PEM text, so the two are joined. The
  // std::string also supplies the terminating zero that the length of -1 relies on.
  std::string pem(certificate.begin(), certificate.end());
  pem.append(key.begin(), key.end());
  GError* raw_error = nullptr;
  GObjectPtr<GTlsCertificate> loaded(g_tls_certificate_new_from_pem(pem.c_str(), -1, &raw_error));
  GErrorPtr error(raw_error);
  if (!loaded) return Failure{"cannot load the test certificate: " + std::string(error ? error->message : "")};
  return loaded;
}

// Adapts a std::function to GLib's callback form. The pointer is borrowed, and G_SOURCE_REMOVE
// makes the source run once.
gboolean run_task(gpointer task) {
  (*static_cast<std::function<void()>*>(task))();
  return G_SOURCE_REMOVE;
}

}  // namespace

// The server thread and what it shares with the test's thread.
class LoopbackServer::Worker {
 public:
  explicit Worker(Transport transport) : transport_(transport) {}

  // Starts the thread and waits until it reports the port or an error through the promise. A
  // thread that could not listen ends by itself and is joined when the Worker is destroyed.
  Expected<std::uint16_t> start() {
    std::promise<Expected<std::uint16_t>> started;
    auto result = started.get_future();
    thread_ = std::thread([this, promise = std::move(started)]() mutable { serve_until_stopped(promise); });
    if (result.wait_for(start_timeout) != std::future_status::ready) {
      stop();
      return Failure{"the loopback server did not start"};
    }
    return result.get();
  }

  // Joins before the members go: thread_ is declared ahead of the page map and the queues the
  // thread uses, so leaving it to member destruction would be too late.
  ~Worker() { stop(); }

  std::uint16_t port() const { return port_; }
  Transport transport() const { return transport_; }

  Expected<std::uint16_t> pause() {
    return on_server_thread([this]() -> Expected<std::uint16_t> {
      if (!server_) return Failure{"the loopback server is paused already"};
      soup_server_disconnect(server_.get());
      // The old server must let go of the port before ReservedPort can take the same number again.
      server_.reset();
      auto reserved = ReservedPort::take(port_);
      if (!reserved) return Failure{reserved.error()};
      reserved_.emplace(std::move(*reserved));
      return port_.load();
    });
  }

  Expected<std::uint16_t> resume() {
    return on_server_thread([this]() -> Expected<std::uint16_t> {
      if (!reserved_) return Failure{"the loopback server is not paused"};
      // Moved out and cleared first, so an empty reserved_ again means "not paused" by the time
      // the server listens.
      auto port = std::move(*reserved_);
      reserved_.reset();
      return listen_on(std::move(port));
    });
  }

  void serve(std::string path, TestPage page) {
    std::lock_guard lock(mutex_);
    pages_.insert_or_assign(std::move(path), std::move(page));
  }

  // A report sent without a value comes back as a JSON null, which is distinct from the nullopt of
  // a timeout.
  std::optional<nlohmann::json> wait_for_report(std::string_view name, std::chrono::milliseconds timeout) {
    auto report = reports_.take([&](const auto& named) { return named.first == name; }, timeout);
    if (!report) return std::nullopt;
    return std::move(report->second);
  }

  bool wait_for_request(std::string_view path, std::chrono::milliseconds timeout) {
    return requested_paths_.take([&](const std::string& requested) { return requested == path; }, timeout).has_value();
  }

 private:
  // May run twice, from a start that timed out and again from the destructor; the joinable() test
  // makes the second call harmless.
  void stop() {
    // Set before the wake-up: the loop tests the flag after each iteration, so a wake-up sent
    // first could be used up while the flag still reads false.
    stopping_ = true;
    if (GMainContext* context = context_.load()) g_main_context_wakeup(context);
    if (thread_.joinable()) thread_.join();
  }

  // libsoup attaches the server to the thread-default context of the thread that
  // starts listening, so everything from creation to disconnection happens here.
  void serve_until_stopped(std::promise<Expected<std::uint16_t>>& started) {
    GMainContextPtr context(g_main_context_new());
    // Must come before the server is created and be undone on this same thread, after the server
    // is gone.
    g_main_context_push_thread_default(context.get());
    auto reserved = ReservedPort::take();
    auto port = reserved ? listen_on(std::move(*reserved)) : Expected<std::uint16_t>(Failure{reserved.error()});
    // Read before port is moved into the promise on the next line.
    const bool listening = static_cast<bool>(port);
    started.set_value(std::move(port));
    if (listening) {
      context_ = context.get();
      while (!stopping_) g_main_context_iteration(context.get(), TRUE);
      // Cleared because the context is released when this function returns.
      context_ = nullptr;
    }
    // Reached after a failed start as well, when server_ is still null.
    if (server_) soup_server_disconnect(server_.get());
    server_.reset();
    reserved_.reset();
    g_main_context_pop_thread_default(context.get());
  }

  // On the server thread: a new server that listens on `reserved`.
  Expected<std::uint16_t> listen_on(ReservedPort reserved) {
    const auto number = reserved.number();
    auto fd = reserved.listen();
    if (!fd) return Failure{fd.error()};
    GError* raw_error = nullptr;
    GObjectPtr<GSocket> socket(g_socket_new_from_fd(*fd, &raw_error));
    // A GSocket owns the descriptor once it is made; if making it failed, the descriptor is still
    // ours to close.
    if (!socket) close(*fd);
    GObjectPtr<SoupServer> server;
    if (transport_ == Transport::Https) {
      auto certificate = test_certificate();
      if (!certificate) return Failure{certificate.error()};
      server.reset(
          static_cast<SoupServer*>(g_object_new(SOUP_TYPE_SERVER, "tls-certificate", certificate->get(), nullptr)));
    } else {
      server.reset(soup_server_new(nullptr, nullptr));
    }
    // The null path makes this the handler for all paths. It keeps a raw pointer to the Worker,
    // which stays valid when a LoopbackServer is moved because only the unique_ptr changes hands.
    soup_server_add_handler(server.get(), nullptr, &Worker::on_request, this, nullptr);
    const auto options =
        transport_ == Transport::Https ? SOUP_SERVER_LISTEN_HTTPS : static_cast<SoupServerListenOptions>(0);
    // A null socket short-circuits the test, so raw_error comes from whichever of the two steps
    // failed.
    if (!socket || !soup_server_listen_socket(server.get(), socket.get(), options, &raw_error)) {
      GErrorPtr error(raw_error);
      return Failure{"cannot listen on 127.0.0.1:" + std::to_string(number) + ": " +
                     std::string(error ? error->message : "")};
    }
    // Members change only after listening succeeded. On resume the number is the one already in
    // port_, so addresses handed out earlier still hold.
    server_ = std::move(server);
    port_ = number;
    return number;
  }

  // Runs `task` on the server thread, which owns the server, and waits for its result.
  template <typename Task>
  auto on_server_thread(Task task) -> decltype(task()) {
    // The task and its wrapper live on this stack frame and are passed by address, so the function
    // must not return before the task has run. The packaged_task carries the result, or an
    // exception, back through the future.
    std::packaged_task<decltype(task())()> packaged(std::move(task));
    auto result = packaged.get_future();
    std::function<void()> run = [&packaged] { packaged(); };
    g_main_context_invoke(context_.load(), run_task, &run);
    return result.get();
  }

  static void on_request(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
    auto* worker = static_cast<Worker*>(self);
    // Noted before the answer is worked out, so a path that ends in 404 counts as requested too.
    worker->note_request(path);
    send(message, worker->answer(soup_server_message_get_method(message), path, message));
  }

  void note_request(std::string path) { requested_paths_.add(std::move(path)); }

  // The harness's own paths are checked before the page map, so a page registered at one of them
  // is never served. The method matters for reports alone; scripts and pages answer any method.
  Answer answer(std::string_view method, std::string_view path, SoupServerMessage* message) {
    if (path == report_path) {
      // Browsers ask with OPTIONS before a cross-origin POST of JSON, and send the report only if
      // this answer allows the method and the Content-Type header.
      if (method == "OPTIONS") {
        return {
            .status = SOUP_STATUS_NO_CONTENT,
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
    // Held until the page has been copied into the answer, so serve() can replace an entry
    // meanwhile without touching a response being built.
    std::lock_guard lock(mutex_);
    auto page = pages_.find(std::string(path));
    if (page == pages_.end()) return {.status = SOUP_STATUS_NOT_FOUND, .body = "no test page at " + std::string(path)};
    return {.content_type = page->second.content_type, .body = page->second.body, .headers = page->second.headers};
  }

  Answer take_report(const std::string& body) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so gets the same 400 as a report without a name.
    auto report = nlohmann::json::parse(body, nullptr, false);
    if (!report.is_object() || !report.contains("name") || !report["name"].is_string()) {
      return {.status = SOUP_STATUS_BAD_REQUEST, .body = "a report is a JSON object with a string \"name\""};
    }
    // A missing value becomes null: {"name": "ready"} is queued as "ready" with null.
    reports_.add({report["name"].get<std::string>(), report.value("value", nlohmann::json())});
    return {.status = SOUP_STATUS_NO_CONTENT};
  }

  const Transport transport_;
  // Touched on the server thread only.
  GObjectPtr<SoupServer> server_;
  // Holds the port between pause() and resume(), and is empty while the server listens.
  std::optional<ReservedPort> reserved_;

  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<GMainContext*> context_{nullptr};
  // Set on the server thread, read on the test's.
  std::atomic<std::uint16_t> port_{0};

  std::mutex mutex_;  // guards pages_
  std::map<std::string, TestPage, std::less<>> pages_;
  Arrivals<std::pair<std::string, nlohmann::json>> reports_;
  Arrivals<std::string> requested_paths_;
};

Expected<LoopbackServer> LoopbackServer::start(Transport transport) {
  auto worker = std::make_unique<Worker>(transport);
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
  const char* scheme = worker_->transport() == Transport::Https ? "https" : "http";
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

Expected<std::uint16_t> LoopbackServer::pause() { return worker_->pause(); }
Expected<std::uint16_t> LoopbackServer::resume() { return worker_->resume(); }

void LoopbackServer::serve(std::string path, TestPage page) { worker_->serve(std::move(path), std::move(page)); }

// A passed checkpoint is an ordinary page: "loads" and 3 give /checkpoint/loads/3, which answers
// 404 until this call. It stays passed, so the test may call this before the page gets there.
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
