#include "ui/shell/main_thread_sequence.hpp"

namespace tovrel::ui {

MainThreadSequence::MainThreadSequence(Post post, OnMainThread on_main_thread)
    : post_(std::move(post)), on_main_thread_(std::move(on_main_thread)) {}

void MainThreadSequence::run(std::function<void()> work) {
  if (on_main_thread_() && queued_.load() == 0) {
    work();
    return;
  }
  // Counted before it is posted, so that the main thread never overtakes it.
  ++queued_;
  post_([this, work = std::move(work)] {
    --queued_;
    work();
  });
}

}  // namespace tovrel::ui
