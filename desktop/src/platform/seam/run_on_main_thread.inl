#pragma once

#include <future>

namespace tovrel::platform {

template <typename Task>
auto run_on_main_thread(Platform& platform, Task task) -> decltype(task()) {
  if (platform.on_main_thread()) return task();
  std::packaged_task<decltype(task())()> packaged(std::move(task));
  auto result = packaged.get_future();
  auto shared = std::make_shared<decltype(packaged)>(std::move(packaged));
  platform.post([shared] { (*shared)(); });
  return result.get();
}

}  // namespace tovrel::platform
