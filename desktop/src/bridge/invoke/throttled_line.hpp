#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tovrel::bridge {

// Writes one line of diagnostics; the default writes it to standard error.
using LineSink = std::function<void(std::string_view line)>;
LineSink standard_error_sink();

// A line written each time something happens, up to a few times, then as
// one count per interval, so that a page repeating what causes it cannot
// flood the log. A count still untold is written when the line goes.
class ThrottledLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::size_t told_each_time = 5;
  static constexpr std::chrono::seconds interval{10};

  ThrottledLine(std::string text, LineSink sink, Clock clock = std::chrono::steady_clock::now);
  ~ThrottledLine();
  ThrottledLine(const ThrottledLine&) = delete;
  ThrottledLine& operator=(const ThrottledLine&) = delete;

  void happened();

 private:
  void tell_count();

  std::string text_;
  LineSink sink_;
  Clock clock_;
  std::size_t times_ = 0;
  std::size_t untold_ = 0;
  std::chrono::steady_clock::time_point interval_start_{};
};

}  // namespace tovrel::bridge
