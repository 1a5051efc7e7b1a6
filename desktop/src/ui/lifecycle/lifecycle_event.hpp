#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/seam/events.hpp"
#include "platform/seam/window_description.hpp"
#include "ui/lifecycle/reply_channel.hpp"

namespace tovrel::ui {

// What happened to one window. Sizes and positions are physical pixels.
struct CloseRequested {
  PreventReply reply;
};
struct Destroyed {};
struct Resized {
  PixelSize inner;
};
struct Moved {
  PixelPosition outer;
};
struct FocusChanged {
  bool focused = false;
};
struct ScaleFactorChanged {
  double scale_factor = 1.0;
  PixelSize inner;
};
struct ThemeChanged {
  Theme theme = Theme::Light;
};
struct FileDrag {
  platform::DragEvent drag;
};

// The window changes that have no step of the loop's own, unlike a close
// request or a destruction.
using WindowChange = std::variant<Resized, Moved, FocusChanged, ScaleFactorChanged, ThemeChanged, FileDrag>;

using WindowEventKind =
    std::variant<CloseRequested, Destroyed, Resized, Moved, FocusChanged, ScaleFactorChanged, ThemeChanged, FileDrag>;

struct WindowEvent {
  std::string label;
  WindowEventKind kind;
};

struct WebViewEvent {
  std::string label;
  platform::DragEvent drag;
};

// The loop has started: the windows of the configuration exist.
struct Ready {};
// The loop woke for a polling start; a loop that always waits never sends it.
struct Resumed {};
// A batch of native events has been handled.
struct MainEventsCleared {};
// A menu item with an action of its own was used.
struct UserEvent {
  std::string menu_item_id;
};
// The system handed the application addresses to open.
struct Opened {
  std::vector<std::string> urls;
};
// The user asked for the running application again, for example from a dock.
struct Reopen {
  bool has_visible_windows = false;
};
// No code: the last window is gone. A code: someone asked to exit with it.
struct ExitRequested {
  std::optional<std::int32_t> code;
  PreventReply reply;
};
// The loop has ended; the last event of all.
struct Exit {};

using LifecycleEvent = std::variant<Ready, Resumed, MainEventsCleared, WindowEvent, WebViewEvent, UserEvent, Opened,
                                    Reopen, ExitRequested, Exit>;

}  // namespace tovrel::ui
