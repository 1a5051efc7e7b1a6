/*
 * Passes the first few events straight to the sink, then counts in silence and writes the count
 * once an interval has passed.
 */
#include "bridge/invoke/throttled_line.hpp"

#include <iostream>

namespace tovrel::bridge {

LineSink standard_error_sink() {
  return [](std::string_view line) { std::cerr << line << '\n'; };
}

ThrottledLine::ThrottledLine(std::string text, LineSink sink, Clock clock)
    : text_(std::move(text)), sink_(std::move(sink)), clock_(std::move(clock)) {}

ThrottledLine::~ThrottledLine() { tell_count(); }

void ThrottledLine::happened() {
  ++times_;
  if (times_ <= told_each_time) {
    sink_(text_);
    if (times_ == told_each_time) interval_start_ = clock_();
    return;
  }
  ++untold_;
  // There is no timer: a count that is due waits for the next event or the destructor.
  if (clock_() - interval_start_ >= interval) tell_count();
}

void ThrottledLine::tell_count() {
  if (untold_ == 0) return;
  sink_(text_ + " (" + std::to_string(untold_) + " more times since the last report)");
  untold_ = 0;
  interval_start_ = clock_();
}

}  // namespace tovrel::bridge
