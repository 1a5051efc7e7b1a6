#include "bridge/invoke/call_body_budget.hpp"

namespace tovrel::bridge {

std::size_t CallBodyBudget::available() const {
  const std::lock_guard guard(state_->lock);
  return state_->total - state_->held;
}

CallBodyBudget::Reservation CallBodyBudget::reserve(std::size_t bytes) {
  {
    const std::lock_guard guard(state_->lock);
    if (bytes > state_->total - state_->held) return nullptr;
    state_->held += bytes;
  }
  // The state outlives the budget for as long as a reservation does, since
  // an answer may come after the invoker is gone.
  return Reservation(state_.get(), [state = state_, bytes](void*) {
    const std::lock_guard guard(state->lock);
    state->held -= bytes;
  });
}

}  // namespace tovrel::bridge
