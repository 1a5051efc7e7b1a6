/*
 * Binds a loopback TCP socket without listening on it and keeps the descriptor as the sign of
 * ownership, with -1 for a port that was moved away or handed over. A port starts in take, may
 * pass through moves, and ends either in the destructor or in listen, which leaves the closing to
 * its caller.
 */
#include "harness/reserved_port.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace tovrel::e2e {
namespace {

// Reads errno, so it must run before any call that could change it.
Failure socket_failure(const char* step) { return Failure{std::string(step) + ": " + std::strerror(errno)}; }

}  // namespace

Expected<ReservedPort> ReservedPort::take() { return take(0); }

Expected<ReservedPort> ReservedPort::take(std::uint16_t number) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return socket_failure("cannot make a socket");
  // Connections the last server on the port closed may linger; they must not keep
  // the port from a server started again on it.
  const int reuse = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(number);
  socklen_t length = sizeof address;
  // For number 0 the system picks the port during bind, so getsockname reads the real one back
  // into address.
  if (bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Built before close, which may overwrite errno.
    auto failure = socket_failure(("cannot bind 127.0.0.1:" + std::to_string(number)).c_str());
    close(socket);
    return failure;
  }
  return ReservedPort(socket, ntohs(address.sin_port));
}

ReservedPort::ReservedPort(ReservedPort&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)), number_(other.number_) {}

ReservedPort& ReservedPort::operator=(ReservedPort&& other) noexcept {
  if (this != &other) {
    if (socket_ >= 0) close(socket_);
    socket_ = std::exchange(other.socket_, -1);
    number_ = other.number_;
  }
  return *this;
}

ReservedPort::~ReservedPort() {
  if (socket_ >= 0) close(socket_);
}

Expected<int> ReservedPort::listen() {
  if (socket_ < 0) return Failure{"the port was handed over already"};
  // On failure socket_ keeps its value, so the port stays held and the destructor closes it.
  if (::listen(socket_, SOMAXCONN) != 0) return socket_failure("cannot listen");
  return std::exchange(socket_, -1);
}

}  // namespace tovrel::e2e
