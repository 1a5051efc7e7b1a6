#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace tovrel::ui {

// Runs work on the main thread in the order it was asked for. Work asked for
// on the main thread while nothing is queued runs at once, which saves a turn
// of the loop; otherwise it queues behind what other threads asked for first.
class MainThreadSequence {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using OnMainThread = std::function<bool()>;

  MainThreadSequence(Post post, OnMainThread on_main_thread);

  void run(std::function<void()> work);

 private:
  Post post_;
  OnMainThread on_main_thread_;
  std::atomic<std::size_t> queued_{0};
};

}  // namespace tovrel::ui
