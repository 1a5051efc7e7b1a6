#include "x11_input.hpp"

#include <chrono>
#include <sstream>
#include <utility>

#include "child_process.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::chrono::seconds xdotool_timeout{15};

}  // namespace

bool X11Input::click(WindowId window, int x, int y) const {
  // No --sync: it waits for the pointer to move, which it never does when it is there
  // already; the server handles the motion before the click that follows it anyway.
  return run_xdotool(
      {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click", "1"});
}

bool X11Input::press_keys(std::string_view keys) const {
  std::vector<std::string> arguments{"key"};
  std::istringstream words{std::string(keys)};
  for (std::string word; words >> word;) arguments.push_back(word);
  return arguments.size() > 1 && run_xdotool(std::move(arguments));
}

bool X11Input::activate(WindowId window) const {
  return run_xdotool({"windowactivate", "--sync", std::to_string(window)});
}

bool X11Input::run_xdotool(std::vector<std::string> arguments) const {
  auto xdotool = find_program("xdotool");
  if (!xdotool) return false;
  auto process = ChildProcess::spawn(
      {.executable = *xdotool, .arguments = std::move(arguments), .environment = {{"DISPLAY", display_name_}}});
  if (!process) return false;
  return process->wait_for_exit(xdotool_timeout) == ExitStatus::exited(0);
}

}  // namespace tovrel::e2e
