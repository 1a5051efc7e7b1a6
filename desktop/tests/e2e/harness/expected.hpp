#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tovrel::e2e {

// Why a piece of the harness could not do its job, in words a failing test can print.
struct Failure {
  std::string message;
};

// A value or the reason there is none. Harness set-up steps return this so a test can
// report the cause with ASSERT_TRUE(result) << result.error().
template <typename T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  explicit operator bool() const { return state_.index() == 0; }
  T& operator*() { return std::get<0>(state_); }
  T* operator->() { return &std::get<0>(state_); }
  const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace tovrel::e2e
