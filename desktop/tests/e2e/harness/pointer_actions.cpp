/*
 * Turns mouse and window actions into xdotool command lines, running one process per step and
 * waiting for it to exit. The drag and the resize both go through run_xdotool, whose result they
 * pass on.
 */
#include "harness/pointer_actions.hpp"

#include <chrono>

#include "harness/child_process.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::chrono::seconds xdotool_timeout{15};

}  // namespace

// A missing tool, a failed launch, a timeout and a nonzero exit all give false.
bool run_xdotool(const X11Session& session, const std::vector<std::string>& arguments) {
  auto xdotool = find_program("xdotool");
  if (!xdotool) return false;
  auto process = ChildProcess::spawn(
      {.executable = *xdotool, .arguments = arguments, .environment = {{"DISPLAY", session.display_name()}}});
  if (!process) return false;
  return process->wait_for_exit(xdotool_timeout) == ExitStatus::exited(0);
}

// The && chain keeps the steps in order and stops at the first failure. The "--" lets a negative
// offset such as -40 pass as a number instead of an option.
bool drag_with_left_button(const X11Session& session, WindowId window, int x, int y, int dx, int dy) {
  const std::string id = std::to_string(window);
  // Activated first, so the press reaches the window rather than raising it.
  return run_xdotool(session, {"windowactivate", "--sync", id}) &&
         run_xdotool(session, {"mousemove", "--window", id, "--sync", std::to_string(x), std::to_string(y)}) &&
         run_xdotool(session, {"mousedown", "1"}) &&
         run_xdotool(session, {"mousemove_relative", "--sync", "--", std::to_string(dx), std::to_string(dy)}) &&
         run_xdotool(session, {"mouseup", "1"});
}

bool resize_window(const X11Session& session, WindowId window, unsigned width, unsigned height) {
  return run_xdotool(session,
                     {"windowsize", "--sync", std::to_string(window), std::to_string(width), std::to_string(height)});
}

}  // namespace tovrel::e2e
