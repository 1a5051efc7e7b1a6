#include "x11.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <utility>

#include "child_process.hpp"

namespace tovrel::e2e {
namespace {

// Windows come and go while the tests look at them, so requests on a window that has
// just gone fail with BadWindow. Xlib's default handler would end the test process;
// the failed request's own status already tells the caller.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// The source indication for requests from pagers and other tools acting for the user;
// window managers obey those without focus-stealing checks.
constexpr long source_is_user_tool = 2;

constexpr std::chrono::seconds key_sending_timeout{15};

// One property's data as Xlib allocated it.
struct PropertyData {
  unsigned char* bytes = nullptr;
  unsigned long items = 0;
  int format = 0;
  PropertyData() = default;
  PropertyData(const PropertyData&) = delete;
  PropertyData& operator=(const PropertyData&) = delete;
  ~PropertyData() {
    if (bytes != nullptr) XFree(bytes);
  }
};

bool read_property(Display* display, WindowId window, Atom property, Atom type, PropertyData& data) {
  Atom actual_type = 0;
  unsigned long bytes_after = 0;
  int status = XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, False, type, &actual_type,
                                  &data.format, &data.items, &bytes_after, &data.bytes);
  return status == Success && actual_type != 0 && data.bytes != nullptr;
}

}  // namespace

void X11Session::Closer::operator()(_XDisplay* display) const { XCloseDisplay(display); }

X11Session::X11Session(std::string display_name, _XDisplay* display)
    : display_name_(std::move(display_name)), display_(display) {}

Expected<X11Session> X11Session::connect(const std::string& display_name) {
  XSetErrorHandler(&ignore_error);
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return Failure{"cannot connect to X display " + display_name};
  return X11Session(display_name, display);
}

unsigned long X11Session::atom(const char* name) const { return XInternAtom(display_.get(), name, False); }

std::vector<unsigned long> X11Session::window_list_property(WindowId window, const char* name) const {
  PropertyData data;
  if (!read_property(display_.get(), window, atom(name), XA_WINDOW, data) || data.format != 32) return {};
  // Format-32 data comes as an array of long, whatever the size of long.
  const auto* items = reinterpret_cast<const unsigned long*>(data.bytes);
  return {items, items + data.items};
}

bool X11Session::window_manager_running() const {
  auto root = DefaultRootWindow(display_.get());
  auto check = window_list_property(root, "_NET_SUPPORTING_WM_CHECK");
  if (check.size() != 1) return false;
  // A manager that died leaves the root's property behind; its check window would be
  // gone or no longer point at itself.
  auto own = window_list_property(check.front(), "_NET_SUPPORTING_WM_CHECK");
  return own.size() == 1 && own.front() == check.front();
}

std::vector<WindowId> X11Session::managed_windows() const {
  return window_list_property(DefaultRootWindow(display_.get()), "_NET_CLIENT_LIST");
}

std::optional<std::string> X11Session::title(WindowId window) const {
  // Toolkits set the UTF-8 name for the desktop's tools and the older one for the rest.
  const std::pair<Atom, Atom> names[] = {{atom("_NET_WM_NAME"), atom("UTF8_STRING")},
                                          {XA_WM_NAME, AnyPropertyType}};
  for (const auto& [property, type] : names) {
    PropertyData data;
    if (read_property(display_.get(), window, property, type, data) && data.format == 8) {
      return std::string(reinterpret_cast<const char*>(data.bytes), data.items);
    }
  }
  return std::nullopt;
}

std::optional<pid_t> X11Session::owner(WindowId window) const {
  PropertyData data;
  if (!read_property(display_.get(), window, atom("_NET_WM_PID"), XA_CARDINAL, data) || data.format != 32 ||
      data.items != 1) {
    return std::nullopt;
  }
  return static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data.bytes));
}

std::vector<WindowId> X11Session::windows_titled(std::string_view wanted) const {
  auto windows = managed_windows();
  std::erase_if(windows, [&](WindowId window) { return title(window) != wanted; });
  return windows;
}

std::vector<WindowId> X11Session::windows_of(pid_t pid) const {
  auto windows = managed_windows();
  std::erase_if(windows, [&](WindowId window) { return owner(window) != pid; });
  return windows;
}

std::optional<WindowGeometry> X11Session::geometry(WindowId window) const {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_.get(), window, &attributes) == 0) return std::nullopt;
  WindowGeometry geometry;
  Window child = 0;
  if (!XTranslateCoordinates(display_.get(), window, attributes.root, 0, 0, &geometry.x, &geometry.y, &child)) {
    return std::nullopt;
  }
  geometry.width = static_cast<unsigned>(attributes.width);
  geometry.height = static_cast<unsigned>(attributes.height);
  return geometry;
}

bool X11Session::request_close(WindowId window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom("_NET_CLOSE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = source_is_user_tool;
  auto root = DefaultRootWindow(display_.get());
  Status sent = XSendEvent(display_.get(), root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display_.get(), False);
  return sent != 0;
}

bool X11Session::send_keys(WindowId window, std::string_view keys) const {
  auto xdotool = find_program("xdotool");
  if (!xdotool) return false;
  SpawnOptions options{.executable = *xdotool,
                       .arguments = {"windowactivate", "--sync", std::to_string(window), "key"},
                       .environment = {{"DISPLAY", display_name_}}};
  std::istringstream words{std::string(keys)};
  for (std::string word; words >> word;) options.arguments.push_back(word);
  auto process = ChildProcess::spawn(std::move(options));
  if (!process) return false;
  return process->wait_for_exit(key_sending_timeout) == ExitStatus::exited(0);
}

void X11Session::watch_mapped_windows() {
  XSelectInput(display_.get(), DefaultRootWindow(display_.get()), SubstructureNotifyMask);
  XSync(display_.get(), True);
  mapped_count_ = 0;
}

std::size_t X11Session::windows_mapped_since_watch() {
  auto root = DefaultRootWindow(display_.get());
  XSync(display_.get(), False);
  while (XPending(display_.get()) > 0) {
    XEvent event{};
    XNextEvent(display_.get(), &event);
    if (event.type == MapNotify && event.xmap.event == root) ++mapped_count_;
  }
  return mapped_count_;
}

}  // namespace tovrel::e2e
