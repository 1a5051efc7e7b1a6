#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace tovrel::e2e {

// What a server thread receives for a test thread to take, oldest first: the reports
// pages send, the requests a server or a proxy is sent.
template <typename T>
class Arrivals {
 public:
  void add(T item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    arrived_.notify_all();
  }

  // Takes the oldest item that `matches` and no one took before, waiting up to
  // `timeout` for one to arrive.
  template <typename Match>
  std::optional<T> take(Match matches, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const auto first_match = [&] { return std::find_if(items_.begin(), items_.end(), matches); };
    if (!arrived_.wait_for(lock, timeout, [&] { return first_match() != items_.end(); })) return std::nullopt;
    const auto found = first_match();
    T item = std::move(*found);
    items_.erase(found);
    return item;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<T> items_;
};

}  // namespace tovrel::e2e
