#pragma once

#include <cstdint>
#include <optional>

namespace tovrel::ui {

// What the event loop does after the current event: wait for the next one, or
// end with an exit code.
class LoopControl {
 public:
  static LoopControl wait() { return LoopControl{}; }

  void set_wait() { exit_code_.reset(); }
  void set_exit(std::int32_t code = 0) { exit_code_ = code; }
  bool is_exit() const { return exit_code_.has_value(); }
  // 0 while waiting, so a loop that ends on its own reports success.
  std::int32_t exit_code() const { return exit_code_.value_or(0); }

 private:
  LoopControl() = default;

  std::optional<std::int32_t> exit_code_;
};

}  // namespace tovrel::ui
