#pragma once

#include <filesystem>
#include <string>

#include "child_process.hpp"
#include "expected.hpp"

namespace tovrel::e2e {

// A private X server with a window manager on it, so focus, placement and close
// requests behave as on a desktop. The server picks a free display number itself,
// so any number of tests can run side by side. Both processes end with the object.
class VirtualDisplay {
 public:
  // Returns once the server accepts clients and the window manager manages the screen;
  // a display that cannot be used is given up for a fresh server, a few times, and the
  // failure says what each try's Xvfb wrote. `environment` is what both processes run
  // with (PATH, HOME and the XDG directories); their output goes to files in
  // `log_directory`.
  static Expected<VirtualDisplay> start(const Environment& environment, const std::filesystem::path& log_directory);

  // The value for DISPLAY, e.g. ":3".
  const std::string& name() const { return name_; }
  pid_t server_pid() const { return server_.pid(); }
  pid_t window_manager_pid() const { return window_manager_.pid(); }

 private:
  VirtualDisplay(std::string name, ChildProcess server, ChildProcess window_manager)
      : name_(std::move(name)), server_(std::move(server)), window_manager_(std::move(window_manager)) {}

  std::string name_;
  // Declared in start order, so the window manager is ended before its server.
  ChildProcess server_;
  ChildProcess window_manager_;
};

}  // namespace tovrel::e2e
