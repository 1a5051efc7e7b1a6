#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "expected.hpp"

// Xlib's connection type, declared here so its macros (None, Bool, Status…) stay out of
// the tests that include this header.
struct _XDisplay;

namespace tovrel::e2e {

using WindowId = unsigned long;

// A window's inner area: position in root coordinates, size in pixels.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
};

// The two parts of a window's WM_CLASS, by which the desktop finds the program's
// entry and icon.
struct WindowClass {
  std::string name;
  std::string class_name;
  bool operator==(const WindowClass&) const = default;
};

struct IconSize {
  unsigned width = 0;
  unsigned height = 0;
  bool operator==(const IconSize&) const = default;
};

// How failed expectations print them.
inline std::ostream& operator<<(std::ostream& out, const WindowClass& parts) {
  return out << '"' << parts.name << "\", \"" << parts.class_name << '"';
}
inline std::ostream& operator<<(std::ostream& out, const IconSize& size) {
  return out << size.width << 'x' << size.height;
}

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// What a window shows, pixel by pixel, row by row from its inner top left corner.
struct WindowImage {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<Rgb> pixels;

  Rgb at(unsigned x, unsigned y) const { return pixels[std::size_t{y} * width + x]; }
};

// A place inside a window, in pixels from its inner top left corner.
struct WindowPoint {
  int x = 0;
  int y = 0;
};

// What the window manager's frame adds on each side of a window's inner area, in pixels.
struct FrameExtents {
  unsigned left = 0;
  unsigned right = 0;
  unsigned top = 0;
  unsigned bottom = 0;
};

// One client connection to an X display, for looking at and acting on the windows
// that the programs under test show there. Windows are the ones the window manager
// manages (its client list), which is what a user would call the program's windows.
// The connection holds one unmapped window of its own, where selection owners put
// their answers.
class X11Session {
 public:
  static Expected<X11Session> connect(const std::string& display_name);

  const std::string& display_name() const { return display_name_; }

  // Whether a window manager following the desktop conventions owns the screen.
  bool window_manager_running() const;

  std::vector<WindowId> managed_windows() const;
  std::vector<WindowId> windows_titled(std::string_view title) const;
  std::vector<WindowId> windows_of(pid_t pid) const;
  std::optional<std::string> title(WindowId window) const;
  std::optional<pid_t> owner(WindowId window) const;
  std::optional<WindowGeometry> geometry(WindowId window) const;
  // The whole screen, at the root's origin.
  std::optional<WindowGeometry> screen() const;

  std::optional<WindowClass> window_class(WindowId window) const;
  // The sizes of the icons the window offers the desktop to pick from, in its order.
  std::vector<IconSize> icon_sizes(WindowId window) const;
  // What the window shows on the screen now; nothing when it is gone or not mapped.
  std::optional<WindowImage> capture(WindowId window) const;

  // The window manager's states of `window` by atom name ("_NET_WM_STATE_FULLSCREEN").
  std::vector<std::string> window_states(WindowId window) const;
  // The window a dialog belongs to.
  std::optional<WindowId> transient_for(WindowId window) const;
  std::optional<FrameExtents> frame_extents(WindowId window) const;
  // A text property the window's own toolkit set, such as "_GTK_THEME_VARIANT".
  std::optional<std::string> text_property(WindowId window, std::string_view name) const;
  std::optional<WindowId> active_window() const;

  // The viewable windows of `pid` that bypass the window manager: its open menus and
  // tooltips, which are not among the managed windows.
  std::vector<WindowId> popups_of(pid_t pid) const;

  // Asks the window manager to close the window, as its close button would.
  bool request_close(WindowId window) const;

  // The text that the owner of `selection` ("PRIMARY", "CLIPBOARD") hands out as UTF-8,
  // asked for the way a program pasting it would. Nothing when no one owns it, the
  // owner offers no text, or no answer comes within `timeout`. Lets a test read what a
  // page shows without looking at pixels: select it, copy it, read it here.
  std::optional<std::string> selection_text(std::string_view selection, std::chrono::milliseconds timeout);
  // Makes this connection the owner of `selection`, with nothing to hand out, so that
  // what a program puts there afterwards tells itself apart from what was there before.
  void take_selection(std::string_view selection);
  // Whether a window other than this connection's own owns `selection` now.
  bool selection_owned_by_another(std::string_view selection) const;

  // Whether the program that owns `window` answers a window manager's ping within
  // `timeout`. Its toolkit answers from its main loop, so an answer shows that loop
  // is turning, whatever the program's other processes are doing.
  bool answers_ping(WindowId window, std::chrono::milliseconds timeout);

  // Counts windows mapped on the screen from the call to watch_mapped_windows() on,
  // override-redirect ones included, so that "shows no window" can be checked for a
  // program that is gone by the time anyone could look.
  void watch_mapped_windows();
  std::size_t windows_mapped_since_watch();

 private:
  struct Closer {
    void operator()(_XDisplay* display) const;
  };

  X11Session(std::string display_name, _XDisplay* display, WindowId requestor);
  unsigned long atom(std::string_view name) const;
  std::vector<unsigned long> window_list_property(WindowId window, const char* name) const;

  std::string display_name_;
  std::unique_ptr<_XDisplay, Closer> display_;
  // Goes with the connection, which destroys its windows when it closes.
  WindowId requestor_ = 0;
  std::size_t mapped_count_ = 0;
  long pings_sent_ = 0;
};

}  // namespace tovrel::e2e
