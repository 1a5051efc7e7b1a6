/*
 * Passes log messages to one replaceable, process-wide sink and drops them while none is set.
 */
#include "ui/lifecycle/log_record.hpp"

#include <mutex>
#include <utility>

namespace tovrel::ui::log {
namespace {

struct SinkSlot {
  std::mutex lock;
  Sink sink;
};

SinkSlot& sink_slot() {
  static SinkSlot slot;
  return slot;
}

}  // namespace

void set_sink(Sink sink) {
  auto& slot = sink_slot();
  std::lock_guard guard(slot.lock);
  slot.sink = std::move(sink);
}

void record(std::string_view message) {
  auto& slot = sink_slot();
  // Held while the sink runs, so a sink must not call record or set_sink.
  std::lock_guard guard(slot.lock);
  if (slot.sink) slot.sink(message);
}

}  // namespace tovrel::ui::log
