#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "expected.hpp"

namespace tovrel::e2e {

// An HTTP proxy on 127.0.0.1 with a port the system picks, standing in for a user's
// proxy server. Whatever host and port a request names, it takes the request to the one
// server at 127.0.0.1:<upstream>: it opens CONNECT tunnels, as for https addresses, and
// passes plain requests on, as for http ones. So an address whose own port refuses
// connections loads only through the proxy. It notes the first request line of every
// connection it is sent.
class LoopbackProxy {
 public:
  static Expected<LoopbackProxy> start(std::uint16_t upstream_port);

  LoopbackProxy(LoopbackProxy&&) noexcept;
  LoopbackProxy& operator=(LoopbackProxy&&) noexcept;
  ~LoopbackProxy();

  // "http://127.0.0.1:<port>/", as proxy variables name it.
  std::string url() const;

  // Takes the oldest noted request line that equals `request_line`, such as
  // "CONNECT terminal.localhost:8443 HTTP/1.1", waiting up to `timeout` for one. False
  // when none came.
  bool wait_for_request(std::string_view request_line, std::chrono::milliseconds timeout);

 private:
  class Worker;
  explicit LoopbackProxy(std::unique_ptr<Worker> worker);

  std::unique_ptr<Worker> worker_;
};

}  // namespace tovrel::e2e
