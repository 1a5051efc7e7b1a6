#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tovrel {

// Why something could not be done, in words fit for whoever asked: a page,
// a fatal report or a log record.
struct Error {
  std::string message;
  bool operator==(const Error&) const = default;
};

// Reading the value of a failed Result, or the error of one that succeeded,
// is a programmer error, never an outcome: it is reported and the process
// aborts, in every build.
[[noreturn]] void abort_on_misread_result(std::string_view misread, std::string_view error_message);

// A value, or the Error that kept it from being made. Bad input is an
// ordinary outcome and comes back as an Error; a broken invariant is a
// programmer error and stays an assert. Reading value() of a failed Result
// is such an error.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    check_ok();
    return std::get<0>(state_);
  }
  const T& value() const& {
    check_ok();
    return std::get<0>(state_);
  }
  T&& value() && {
    check_ok();
    return std::get<0>(std::move(state_));
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const {
    if (ok()) abort_on_misread_result("the error of a successful result", {});
    return std::get<1>(state_);
  }

  bool operator==(const Result&) const = default;

 private:
  void check_ok() const {
    if (!ok()) abort_on_misread_result("the value of a failed result", error().message);
  }

  std::variant<T, Error> state_;
};

// Success with nothing to hand back, or the Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    if (ok()) abort_on_misread_result("the error of a successful result", {});
    return *error_;
  }

  bool operator==(const Result&) const = default;

 private:
  std::optional<Error> error_;
};

}  // namespace tovrel

// Hands the Error of a failed Result up to the caller, which returns a Result
// itself; when expression succeeds, target (a declaration or an lvalue) takes
// its value:
//   TOVREL_TRY(auto key, read_string_header(headers, "Shell-Invoke-Key"));
//   TOVREL_TRY(call.body, read_body(type, bytes));
#define TOVREL_TRY(target, expression) TOVREL_TRY_WITH(TOVREL_TRY_NAME(tovrel_try_, __LINE__), target, expression)
// The same for a Result<void>, which has no value to take.
#define TOVREL_TRY_VOID(expression) \
  if (auto tovrel_try_void = (expression); !tovrel_try_void) return tovrel_try_void.error()

#define TOVREL_TRY_NAME(prefix, line) TOVREL_TRY_JOIN(prefix, line)
#define TOVREL_TRY_JOIN(prefix, line) prefix##line
#define TOVREL_TRY_WITH(result, target, expression) \
  auto result = (expression);                       \
  if (!result) return result.error();               \
  target = std::move(result).value()
