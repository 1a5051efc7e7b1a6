/*
 * Runs a small blocking proxy on threads: one accepts connections, and one more per connection
 * reads the request head, notes its first line, connects to the fixed upstream port and then
 * copies bytes both ways. The threads block in poll on their sockets together with a shared
 * eventfd, which is how the destructor reaches them. LoopbackProxy is a movable shell around the
 * Worker, whose address its threads hold.
 */
#include "harness/loopback_proxy.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <thread>
#include <vector>

#include "harness/arrivals.hpp"
#include "harness/reserved_port.hpp"

namespace tovrel::e2e {
namespace {

// A request's head is far smaller; a client that sends more without ending it is
// not a browser.
constexpr std::size_t max_head_size = 64 * 1024;
constexpr std::string_view tunnel_opened = "HTTP/1.1 200 Connection established\r\n\r\n";

// Repeats send until the whole view is out, since one call may take just part of it. MSG_NOSIGNAL
// turns a closed peer into a false result instead of a SIGPIPE that would end the test.
bool send_all(int socket, std::string_view data) {
  while (!data.empty()) {
    const auto sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

int connect_to_loopback(std::uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

}  // namespace

class LoopbackProxy::Worker {
 public:
  Worker(int listening, std::uint16_t port, std::uint16_t upstream, int stop)
      : listening_(listening), port_(port), upstream_(upstream), stop_(stop) {
    // Started in the body, not the initializer list: accepting_ is declared ahead of relays_ and
    // request_lines_, which the thread uses, so they must be constructed first.
    accepting_ = std::thread([this] { accept_until_stopped(); });
  }

  // Nothing reads the eventfd, so this one write keeps it readable for all threads that poll it.
  // The accepting thread is joined first because it may still be adding relays, and the
  // descriptors are closed last because the threads poll them until they end.
  ~Worker() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(stop_, &one, sizeof one);
    accepting_.join();
    for (auto& relay : relays_) relay.join();
    close(listening_);
    close(stop_);
  }

  std::uint16_t port() const { return port_; }

  bool wait_for_request(std::string_view request_line, std::chrono::milliseconds timeout) {
    return request_lines_.take([&](const std::string& line) { return line == request_line; }, timeout).has_value();
  }

 private:
  // Waits for `socket` to have something to read; false once the proxy stops.
  bool wait_readable(int socket) const {
    std::array<pollfd, 2> watched{{{socket, POLLIN, 0}, {stop_, POLLIN, 0}}};
    return poll(watched.data(), watched.size(), -1) > 0 && (watched[1].revents & POLLIN) == 0;
  }

  void accept_until_stopped() {
    while (wait_readable(listening_)) {
      const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // Only this thread adds relays, and only the destructor, after joining it, reads them.
      relays_.emplace_back([this, client] {
        relay(client);
        close(client);
      });
    }
  }

  void relay(int client) {
    std::string head;
    std::array<char, 16 * 1024> buffer{};
    while (head.find("\r\n\r\n") == std::string::npos) {
      // The size is tested before a read, so a head may pass the limit by up to one buffer: 65536
      // + 16384 = 81920 bytes at most.
      if (head.size() > max_head_size || !wait_readable(client)) return;
      const auto received = recv(client, buffer.data(), buffer.size(), 0);
      if (received <= 0) return;
      head.append(buffer.data(), static_cast<std::size_t>(received));
    }
    const std::string request_line = head.substr(0, head.find("\r\n"));
    // Noted before the upstream is tried, so a request that ends in a 502 is noted too.
    request_lines_.add(request_line);
    const int upstream = connect_to_loopback(upstream_);
    if (upstream < 0) {
      send_all(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    }
    // A tunnel starts empty; a plain request goes on as it came, absolute address and all.
    if (request_line.starts_with("CONNECT ") ? send_all(client, tunnel_opened) : send_all(upstream, head)) {
      pass_on(client, upstream);
    }
    close(upstream);
  }

  // Copies bytes both ways until either side closes or the proxy stops.
  void pass_on(int client, int upstream) const {
    std::array<char, 16 * 1024> buffer{};
    while (true) {
      std::array<pollfd, 3> watched{{{client, POLLIN, 0}, {upstream, POLLIN, 0}, {stop_, POLLIN, 0}}};
      if (poll(watched.data(), watched.size(), -1) <= 0 || watched[2].revents != 0) return;
      for (std::size_t side = 0; side < 2; ++side) {
        // Hang-ups and errors set revents without being asked for; they fall through to recv,
        // whose result then ends the relay.
        if (watched[side].revents == 0) continue;
        const auto received = recv(watched[side].fd, buffer.data(), buffer.size(), 0);
        if (received <= 0) return;
        // Side 0 is the client and side 1 the upstream, so 1 - side is the other end.
        if (!send_all(watched[1 - side].fd, {buffer.data(), static_cast<std::size_t>(received)})) return;
      }
    }
  }

  const int listening_;
  const std::uint16_t port_;
  const std::uint16_t upstream_;
  const int stop_;
  std::thread accepting_;
  std::vector<std::thread> relays_;
  Arrivals<std::string> request_lines_;
};

Expected<LoopbackProxy> LoopbackProxy::start(std::uint16_t upstream_port) {
  auto reserved = ReservedPort::take();
  if (!reserved) return Failure{reserved.error()};
  const auto port = reserved->number();
  auto listening = reserved->listen();
  if (!listening) return Failure{listening.error()};
  const int stop = eventfd(0, EFD_CLOEXEC);
  if (stop < 0) {
    // The Worker closes both descriptors, but none exists yet here, so the listening socket has to
    // be closed by hand.
    close(*listening);
    return Failure{"cannot make the proxy's stop signal"};
  }
  return LoopbackProxy(std::make_unique<Worker>(*listening, port, upstream_port, stop));
}

LoopbackProxy::LoopbackProxy(std::unique_ptr<Worker> worker) : worker_(std::move(worker)) {}
LoopbackProxy::LoopbackProxy(LoopbackProxy&&) noexcept = default;
LoopbackProxy& LoopbackProxy::operator=(LoopbackProxy&&) noexcept = default;
// Defaulted here rather than in the header because unique_ptr needs the complete Worker to delete
// it. Destroying the proxy thus joins its threads.
LoopbackProxy::~LoopbackProxy() = default;

std::string LoopbackProxy::url() const { return "http://127.0.0.1:" + std::to_string(worker_->port()) + "/"; }

bool LoopbackProxy::wait_for_request(std::string_view request_line, std::chrono::milliseconds timeout) {
  return worker_->wait_for_request(request_line, timeout);
}

}  // namespace tovrel::e2e
