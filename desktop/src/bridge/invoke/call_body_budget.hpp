#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

namespace tovrel::bridge {

// The bytes of call bodies the host holds at once, across every call not yet
// answered, so that many concurrent calls, each within its own limit, cannot
// together make the host hold gigabytes. Thread-safe: calls are read on the
// main thread, but answered from any.
class CallBodyBudget {
 public:
  explicit CallBodyBudget(std::size_t total) : state_(std::make_shared<State>(total)) {}

  // Held bytes, given back when the last copy goes.
  using Reservation = std::shared_ptr<void>;

  // How many bytes a body may take now.
  std::size_t available() const;

  // Holds `bytes` until the reservation goes; nothing when they do not fit.
  Reservation reserve(std::size_t bytes);

 private:
  struct State {
    explicit State(std::size_t total_bytes) : total(total_bytes) {}
    std::mutex lock;
    const std::size_t total;
    std::size_t held = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace tovrel::bridge
