#include "x11_input.hpp"

#include <chrono>
#include <sstream>
#include <utility>

#include "child_process.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::chrono::seconds xdotool_timeout{15};

// The words of `keys`, each one key or chord for xdotool's "key" command.
// xdotool's "key" command for the space-separated keys; empty when there are none.
std::vector<std::string> key_command(std::string_view keys) {
  std::vector<std::string> words{"key"};
  std::istringstream stream{std::string(keys)};
  for (std::string word; stream >> word;) words.push_back(word);
  if (words.size() == 1) words.clear();
  return words;
}

std::vector<std::string> activating(WindowId window, std::vector<std::string> then) {
  std::vector<std::string> arguments{"windowactivate", "--sync", std::to_string(window)};
  arguments.insert(arguments.end(), std::make_move_iterator(then.begin()), std::make_move_iterator(then.end()));
  return arguments;
}

// No --sync on the move: this xdotool waits for the pointer to move even when it is
// already there. The server handles one client's requests in order anyway, so what
// follows in the same run happens where the move put the pointer.
std::vector<std::string> activate_and_move(WindowId window, WindowPoint point) {
  return activating(
      window, {"mousemove", "--window", std::to_string(window), std::to_string(point.x), std::to_string(point.y)});
}

}  // namespace

bool X11Input::activate(WindowId window) const { return run_xdotool(activating(window, {})); }

bool X11Input::send_keys(WindowId window, std::string_view keys) const {
  auto words = key_command(keys);
  if (words.empty()) return false;
  return run_xdotool(activating(window, std::move(words)));
}

bool X11Input::type_text(WindowId window, std::string_view text) const {
  if (text.empty()) return false;
  return run_xdotool(activating(window, {"type", "--", std::string(text)}));
}

bool X11Input::press_keys(std::string_view keys) const {
  auto words = key_command(keys);
  if (words.empty()) return false;
  return run_xdotool(std::move(words));
}

bool X11Input::move_pointer(WindowId window, WindowPoint point) const {
  return run_xdotool(activate_and_move(window, point));
}

bool X11Input::click(WindowId window, WindowPoint point, MouseButton button,
                     const std::vector<std::string>& held) const {
  auto arguments = activate_and_move(window, point);
  for (const auto& key : held) arguments.insert(arguments.end(), {"keydown", key});
  // Press and release back to back rather than through xdotool's "click", which
  // sleeps in between: a GTK menu bar takes a release that comes more than half
  // a second after its press for the end of a press-drag-release and closes the
  // menu the press opened, and on a busy machine that sleep can last that long.
  const auto button_number = std::to_string(static_cast<unsigned>(button));
  arguments.insert(arguments.end(), {"mousedown", button_number, "mouseup", button_number});
  for (const auto& key : held) arguments.insert(arguments.end(), {"keyup", key});
  return run_xdotool(std::move(arguments));
}

bool X11Input::double_click(WindowId window, WindowPoint point) const {
  auto arguments = activate_and_move(window, point);
  arguments.insert(arguments.end(), {"click", "--repeat", "2", "--delay", "50", "1"});
  return run_xdotool(std::move(arguments));
}

bool X11Input::drag(WindowId window, WindowPoint from, int dx, int dy) const {
  auto arguments = activate_and_move(window, from);
  arguments.insert(arguments.end(), {"mousedown", "1", "mousemove_relative", "--sync", "--", std::to_string(dx),
                                     std::to_string(dy), "mouseup", "1"});
  return run_xdotool(std::move(arguments));
}

bool X11Input::resize(WindowId window, unsigned width, unsigned height) const {
  return run_xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(width), std::to_string(height)});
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
