/*
 * Runs posted tasks on threads that all loop in work(), sharing tasks_ and stopping_ under mutex_
 * and sleeping on task_ready_ while the queue is empty.
 */
#include "content/worker_pool.hpp"

#include <algorithm>

namespace tovrel::content {

WorkerPool::WorkerPool(std::size_t thread_count) {
  const std::size_t count = std::max<std::size_t>(thread_count, 1);
  threads_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  task_ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  task_ready_.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      task_ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // An empty queue after the wait means stopping_ is set; tasks still queued at shutdown are
      // run first.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs unlocked, so other threads can post and take tasks meanwhile.
    task();
  }
}

}  // namespace tovrel::content
