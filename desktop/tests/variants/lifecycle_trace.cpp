/*
 * Turns lifecycle events into lines on standard error. A visitor picks a name for the event, and
 * an empty name means that nothing is written.
 */
#include "lifecycle_trace.hpp"

#include <cstdio>
#include <string>
#include <variant>

namespace tovrel::test_variants {
namespace {

// Merges the lambdas' call operators into one overload set for std::visit. A lambda that names the
// event's type wins over the generic one, which takes what is left.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Window events other than these two get an empty name, which keeps them out of the trace.
std::string window_event_name(const ui::WindowEvent& event) {
  if (std::holds_alternative<ui::CloseRequested>(event.kind)) return "close-requested";
  if (std::holds_alternative<ui::Destroyed>(event.kind)) return "destroyed";
  return {};
}

void write_line(const std::string& text) {
  const std::string line = "lifecycle: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void trace_lifecycle_event(const ui::LifecycleEvent& event, ui::LoopControl&) {
  const std::string name =
      std::visit(Overloaded{
                     [](const ui::Ready&) -> std::string { return "ready"; },
                     [](const ui::WindowEvent& window) { return window_event_name(window); },
                     [](const ui::Opened&) -> std::string { return "opened"; },
                     [](const ui::Reopen& reopen) -> std::string {
                       return reopen.has_visible_windows ? "reopen visible" : "reopen hidden";
                     },
                     [](const ui::ExitRequested& request) -> std::string {
                       // The test is for a code being present, not for its value: 3 gives
                       // "exit-requested 3", 0 still gives "exit-requested 0", and no code gives
                       // the bare name.
                       return request.code ? "exit-requested " + std::to_string(*request.code) : "exit-requested";
                     },
                     [](const ui::Exit&) -> std::string { return "exit"; },
                     [](const auto&) -> std::string { return {}; },
                 },
                 event);
  if (!name.empty()) write_line(name);
}

void trace_cleanup() { write_line("cleanup"); }

}  // namespace tovrel::test_variants
