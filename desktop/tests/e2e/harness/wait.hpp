#pragma once

#include <chrono>
#include <optional>
#include <thread>
#include <type_traits>

namespace tovrel::e2e {

inline constexpr std::chrono::milliseconds poll_interval{20};

// Polls `probe` until it yields a value or `timeout` passes. Tests wait on outside
// processes (X server, window manager, web engine) that announce nothing, so a short
// poll is the plain way to wait; no assertion ever depends on how long it took.
template <typename Probe>
auto wait_for_value(Probe&& probe, std::chrono::milliseconds timeout) -> decltype(probe()) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (auto value = probe()) return value;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(poll_interval);
  }
}

template <typename Condition>
bool wait_until(Condition&& condition, std::chrono::milliseconds timeout) {
  static_assert(std::is_same_v<decltype(condition()), bool>);
  return wait_for_value([&]() -> std::optional<bool> { return condition() ? std::optional<bool>(true) : std::nullopt; },
                        timeout)
      .has_value();
}

}  // namespace tovrel::e2e
