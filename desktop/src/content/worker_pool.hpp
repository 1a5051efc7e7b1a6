#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tovrel::content {

// A fixed set of threads taking tasks from one queue in posting order.
// Destruction runs every task still queued, then joins the threads, so no
// posted task is ever dropped.
class WorkerPool {
 public:
  // A pool without threads would never run anything, so it has at least one.
  explicit WorkerPool(std::size_t thread_count);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Any thread except the pool's own while it is being destroyed.
  void post(std::function<void()> task);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable task_ready_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tovrel::content
