/*
 * Lets copies of a Resolver share one answer function and one atomic flag, so the first resolve
 * answers and the others return.
 */
#include "bridge/call.hpp"

#include <atomic>

namespace tovrel::bridge {

struct Resolver::State {
  std::function<void(CallReply)> answer;
  std::atomic_flag used;
};

Resolver::Resolver(std::function<void(CallReply)> answer) : state_(std::make_shared<State>()) {
  state_->answer = std::move(answer);
}

void Resolver::resolve(CallReply reply) const {
  if (state_->used.test_and_set()) return;
  state_->answer(std::move(reply));
}

}  // namespace tovrel::bridge
