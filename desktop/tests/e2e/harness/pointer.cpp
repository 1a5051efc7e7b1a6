#include "harness/pointer.hpp"

#include <chrono>

#include "harness/child_process.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::chrono::seconds tool_timeout{15};

bool run_xdotool(const X11Session& session, std::vector<std::string> arguments) {
  auto xdotool = find_program("xdotool");
  if (!xdotool) return false;
  auto process = ChildProcess::spawn({.executable = *xdotool,
                                      .arguments = std::move(arguments),
                                      .environment = {{"DISPLAY", session.display_name()}}});
  return process && process->wait_for_exit(tool_timeout) == ExitStatus::exited(0);
}

// No --sync on the move: this xdotool waits for the pointer to move even when it is
// already there. The server handles the tool's requests in order anyway, so a click
// after the move lands where the move put the pointer.
std::vector<std::string> activate_and_move(WindowId window, WindowPoint point) {
  return {"windowactivate", "--sync", std::to_string(window), "mousemove", "--window", std::to_string(window),
          std::to_string(point.x),    std::to_string(point.y)};
}

}  // namespace

bool click_in_window(const X11Session& session, WindowId window, WindowPoint point, MouseButton button,
                     const std::vector<std::string>& held) {
  auto arguments = activate_and_move(window, point);
  for (const auto& key : held) arguments.insert(arguments.end(), {"keydown", key});
  arguments.insert(arguments.end(), {"click", std::to_string(static_cast<unsigned>(button))});
  for (const auto& key : held) arguments.insert(arguments.end(), {"keyup", key});
  return run_xdotool(session, std::move(arguments));
}

bool move_pointer_into(const X11Session& session, WindowId window, WindowPoint point) {
  return run_xdotool(session, activate_and_move(window, point));
}

}  // namespace tovrel::e2e
