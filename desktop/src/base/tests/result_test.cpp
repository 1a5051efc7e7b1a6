/*
 * Checks that the TRY macros pass on the first error and skip the later steps, and that reading
 * the wrong side of a Result aborts. Two small helpers supply a Result with a value and one
 * without, and twice_even_digit chains them while recording its progress.
 */
#include "base/result.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrel {
namespace {

Result<int> parse_digit(char c) {
  if (c < '0' || c > '9') return Error{std::string("not a digit: ") + c};
  return c - '0';
}

Result<void> require_even(int value) {
  if (value % 2 != 0) return Error{"odd"};
  return {};
}

// Each step either hands on its error untouched or goes on with the value;
// steps reads what ran, so a step after a failure shows up.
Result<int> twice_even_digit(char c, std::vector<std::string>& steps) {
  // Declares digit in this scope, so the lines below can use it.
  TOVREL_TRY(const int digit, parse_digit(c));
  steps.push_back("parsed");
  TOVREL_TRY_VOID(require_even(digit));
  steps.push_back("checked");
  int doubled = 0;
  // Here the target is an existing variable. For '4' the digit goes back to '4', parses to 4 and
  // returns 8.
  TOVREL_TRY(doubled, parse_digit(static_cast<char>('0' + digit)));
  return doubled * 2;
}

TEST(Result, TryHandsTheFirstErrorUpAndStopsThere) {
  struct Case {
    char input;
    Result<int> expected;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {'4', 8, {"parsed", "checked"}},
      {'x', Error{"not a digit: x"}, {}},
      {'3', Error{"odd"}, {"parsed"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> steps;
    EXPECT_EQ(twice_even_digit(c.input, steps), c.expected) << c.input;
    EXPECT_EQ(steps, c.steps) << c.input;
  }
}

TEST(ResultDeathTest, ReadingWhatAResultDoesNotHoldAborts) {
  const Result<int> failed = Error{"no such window"};
  // The death check runs in a child process and matches its stderr, so the abort does not end the
  // test run.
  EXPECT_DEATH((void)failed.value(), "read the value of a failed result: no such window");
  const Result<int> made = 1;
  EXPECT_DEATH((void)made.error(), "read the error of a successful result");
  const Result<void> done;
  EXPECT_DEATH((void)done.error(), "read the error of a successful result");
}

}  // namespace
}  // namespace tovrel
