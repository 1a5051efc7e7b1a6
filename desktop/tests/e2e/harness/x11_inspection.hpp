#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expected.hpp"
#include "x11.hpp"

namespace tovrel::e2e {

// What a test reads off a display beyond X11Session's windows and titles: window
// states, dialogs' owners, popups, the active window and the selections. It holds a
// connection of its own, with one unmapped window that receives selection answers.
class X11Inspector {
 public:
  static Expected<X11Inspector> connect(const std::string& display_name);

  // The window manager's states of `window` by atom name ("_NET_WM_STATE_FULLSCREEN").
  std::vector<std::string> window_states(WindowId window) const;
  std::optional<WindowId> transient_for(WindowId window) const;
  std::optional<WindowId> active_window() const;
  std::optional<WindowGeometry> screen() const;

  // The viewable windows of `pid` that bypass the window manager: its open menus and
  // tooltips, which are not among the managed windows.
  std::vector<WindowId> popups_of(pid_t pid) const;

  // The text that the owner of `selection` ("PRIMARY", "CLIPBOARD") hands out as UTF-8;
  // nothing when no one owns it or no answer comes within `timeout`.
  std::optional<std::string> selection_text(std::string_view selection, std::chrono::milliseconds timeout);

 private:
  struct Closer {
    void operator()(_XDisplay* display) const;
  };

  X11Inspector(_XDisplay* display, WindowId requestor) : display_(display), requestor_(requestor) {}
  unsigned long atom(const char* name) const;

  std::unique_ptr<_XDisplay, Closer> display_;
  WindowId requestor_;
};

}  // namespace tovrel::e2e
