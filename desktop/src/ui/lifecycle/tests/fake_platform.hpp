#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/seam/platform.hpp"

namespace tovrel::ui::testing {

// An event loop without a display. Like the toolkit's loop it runs whatever
// is queued in one batch before it looks at a stop request, so tasks posted
// just before a stop still run, and it ends a batch only once nothing the
// batch queued is left. A loop that waits too long for work gives up and says
// so, which a test checks instead of hanging.
class FakePlatform : public platform::Platform {
 public:
  void run_loop(const std::function<void()>& after_batch) override {
    std::unique_lock lock(queue_lock_);
    while (!stop_requested_) {
      if (!queue_ready_.wait_for(lock, std::chrono::seconds(10), [this] { return !queue_.empty(); })) {
        gave_up_waiting_ = true;
        return;
      }
      auto batch = std::move(queue_);
      queue_.clear();
      lock.unlock();
      for (auto& task : batch) task();
      lock.lock();
      if (stop_requested_ || !queue_.empty() || !after_batch) continue;
      lock.unlock();
      after_batch();
      lock.lock();
    }
    stop_requested_ = false;
  }
  void stop_loop() override {
    const std::lock_guard lock(queue_lock_);
    stop_requested_ = true;
    ++stop_calls_;
  }
  void post(std::function<void()> task) override {
    {
      const std::lock_guard lock(queue_lock_);
      queue_.push_back(std::move(task));
    }
    queue_ready_.notify_one();
  }
  void post_delayed(std::uint32_t, std::function<void()> task) override { post(std::move(task)); }
  bool on_main_thread() const override { return std::this_thread::get_id() == main_thread_; }
  platform::InstanceClaim claim_single_instance(const std::string&, platform::ApplicationEvents&) override {
    return {};
  }
  std::unique_ptr<platform::NativeWindow> create_window(const platform::NativeWindowDescription&,
                                                        platform::WindowEvents&) override {
    return nullptr;
  }
  void watch_network(std::function<void(bool)> did_change) override { did_change(true); }
  void install_menu(platform::NativeMenuBar menu) override {
    installed_menu = std::move(menu);
    menu_installed_on_main_thread = on_main_thread();
  }
  void show_about(const platform::AboutPanel& about) override { shown_about = about; }

  bool gave_up_waiting() const { return gave_up_waiting_; }
  int stop_calls() const {
    const std::lock_guard lock(queue_lock_);
    return stop_calls_;
  }

  std::optional<platform::NativeMenuBar> installed_menu;
  bool menu_installed_on_main_thread = false;
  std::optional<platform::AboutPanel> shown_about;

 private:
  const std::thread::id main_thread_ = std::this_thread::get_id();
  mutable std::mutex queue_lock_;
  std::condition_variable queue_ready_;
  std::deque<std::function<void()>> queue_;
  bool stop_requested_ = false;
  bool gave_up_waiting_ = false;
  int stop_calls_ = 0;
};

}  // namespace tovrel::ui::testing
