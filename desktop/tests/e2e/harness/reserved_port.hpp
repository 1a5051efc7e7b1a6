#pragma once

#include <cstdint>

#include "expected.hpp"

namespace tovrel::e2e {

// A TCP port on 127.0.0.1 held by a bound socket that does not listen: while it is
// held, a connection to it is refused at once, as one to a server that is down, and no
// other program can take the port. A server takes it over to listen on it.
class ReservedPort {
 public:
  // A port the system picks.
  static Expected<ReservedPort> take();
  // That port again, once whoever listened on it has let go.
  static Expected<ReservedPort> take(std::uint16_t number);

  ReservedPort(ReservedPort&& other) noexcept;
  ReservedPort& operator=(ReservedPort&& other) noexcept;
  ReservedPort(const ReservedPort&) = delete;
  ReservedPort& operator=(const ReservedPort&) = delete;
  ~ReservedPort();

  std::uint16_t number() const { return number_; }
  // Starts listening and hands the socket over; the caller closes it.
  Expected<int> listen();

 private:
  ReservedPort(int socket, std::uint16_t number) : socket_(socket), number_(number) {}

  int socket_ = -1;
  std::uint16_t number_ = 0;
};

}  // namespace tovrel::e2e
