#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tovrel {

// Why something could not be done, in words fit for whoever asked: a page,
// a fatal report or a log record.
struct Error {
  std::string message;
  bool operator==(const Error&) const = default;
};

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

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const { return std::get<1>(state_); }

  bool operator==(const Result&) const = default;

 private:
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
  const Error& error() const { return *error_; }

  bool operator==(const Result&) const = default;

 private:
  std::optional<Error> error_;
};

}  // namespace tovrel
