#include "x11.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace tovrel::e2e {
namespace {

// Windows come and go while the tests look at them, so requests on a window that has
// just gone fail with BadWindow. Xlib's default handler would end the test process;
// the failed request's own status already tells the caller.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// The source indication for requests from pagers and other tools acting for the user;
// window managers obey those without focus-stealing checks.
constexpr long source_is_user_tool = 2;

// One property's data as Xlib allocated it; empty when the window or the property is
// missing, or the property is of another type than asked for.
class Property {
 public:
  Property(Display* display, WindowId window, Atom name, Atom type, Bool remove = False) {
    unsigned long bytes_after = 0;
    const int status = XGetWindowProperty(display, window, name, 0, LONG_MAX / 4, remove, type, &type_, &format_,
                                          &items_, &bytes_after, &bytes_);
    if (status != Success || type_ == 0) clear();
  }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  ~Property() { clear(); }

  Atom type() const { return type_; }
  // Format-32 data comes as an array of long, whatever the size of long.
  std::vector<unsigned long> longs() const {
    if (bytes_ == nullptr || format_ != 32) return {};
    const auto* items = reinterpret_cast<const unsigned long*>(bytes_);
    return {items, items + items_};
  }
  std::optional<std::string> text() const {
    if (bytes_ == nullptr || format_ != 8) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes_), items_);
  }

 private:
  void clear() {
    if (bytes_ != nullptr) XFree(bytes_);
    bytes_ = nullptr;
    items_ = 0;
    type_ = 0;
  }

  unsigned char* bytes_ = nullptr;
  unsigned long items_ = 0;
  int format_ = 0;
  Atom type_ = 0;
};

// Takes the next event of `type` for `window` off the connection, waiting up to
// `timeout` for it; events of other types and windows stay queued.
bool wait_for_event(Display* display, WindowId window, int type, XEvent& event, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (XCheckTypedWindowEvent(display, window, type, &event) == False) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  return true;
}

std::optional<WindowId> single_window(const std::vector<unsigned long>& windows) {
  if (windows.size() != 1 || windows.front() == 0) return std::nullopt;
  return windows.front();
}

}  // namespace

void X11Session::Closer::operator()(_XDisplay* display) const { XCloseDisplay(display); }

X11Session::X11Session(std::string display_name, _XDisplay* display, WindowId requestor)
    : display_name_(std::move(display_name)), display_(display), requestor_(requestor) {}

Expected<X11Session> X11Session::connect(const std::string& display_name) {
  XSetErrorHandler(&ignore_error);
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return Failure{"cannot connect to X display " + display_name};
  const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  return X11Session(display_name, display, requestor);
}

unsigned long X11Session::atom(std::string_view name) const {
  return XInternAtom(display_.get(), std::string(name).c_str(), False);
}

std::vector<unsigned long> X11Session::window_list_property(WindowId window, const char* name) const {
  return Property(display_.get(), window, atom(name), XA_WINDOW).longs();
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
  const std::pair<Atom, Atom> names[] = {{atom("_NET_WM_NAME"), atom("UTF8_STRING")}, {XA_WM_NAME, AnyPropertyType}};
  for (const auto& [property, type] : names) {
    if (auto text = Property(display_.get(), window, property, type).text()) return text;
  }
  return std::nullopt;
}

std::optional<pid_t> X11Session::owner(WindowId window) const {
  const auto pid = Property(display_.get(), window, atom("_NET_WM_PID"), XA_CARDINAL).longs();
  if (pid.size() != 1) return std::nullopt;
  return static_cast<pid_t>(pid.front());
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

std::optional<WindowGeometry> X11Session::screen() const {
  XWindowAttributes root{};
  if (XGetWindowAttributes(display_.get(), DefaultRootWindow(display_.get()), &root) == 0) return std::nullopt;
  return WindowGeometry{0, 0, static_cast<unsigned>(root.width), static_cast<unsigned>(root.height)};
}

std::optional<WindowClass> X11Session::window_class(WindowId window) const {
  XClassHint hint{};
  if (XGetClassHint(display_.get(), window, &hint) == 0) return std::nullopt;
  WindowClass parts{hint.res_name != nullptr ? hint.res_name : "", hint.res_class != nullptr ? hint.res_class : ""};
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return parts;
}

std::vector<IconSize> X11Session::icon_sizes(WindowId window) const {
  // Each icon is its width and height, then that many pixels.
  const auto data = Property(display_.get(), window, atom("_NET_WM_ICON"), XA_CARDINAL).longs();
  std::vector<IconSize> sizes;
  for (std::size_t at = 0; at + 2 <= data.size();) {
    const IconSize size{static_cast<unsigned>(data[at]), static_cast<unsigned>(data[at + 1])};
    const std::size_t pixels = std::size_t{size.width} * size.height;
    if (pixels > data.size() - at - 2) break;
    sizes.push_back(size);
    at += 2 + pixels;
  }
  return sizes;
}

std::vector<std::string> X11Session::window_states(WindowId window) const {
  std::vector<std::string> names;
  for (const auto state : Property(display_.get(), window, atom("_NET_WM_STATE"), XA_ATOM).longs()) {
    char* name = XGetAtomName(display_.get(), state);
    if (name == nullptr) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

std::optional<WindowId> X11Session::transient_for(WindowId window) const {
  return single_window(Property(display_.get(), window, XA_WM_TRANSIENT_FOR, XA_WINDOW).longs());
}

std::optional<FrameExtents> X11Session::frame_extents(WindowId window) const {
  const auto sides = Property(display_.get(), window, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL).longs();
  if (sides.size() != 4) return std::nullopt;
  return FrameExtents{static_cast<unsigned>(sides[0]), static_cast<unsigned>(sides[1]), static_cast<unsigned>(sides[2]),
                      static_cast<unsigned>(sides[3])};
}

std::optional<std::string> X11Session::text_property(WindowId window, std::string_view name) const {
  return Property(display_.get(), window, atom(name), atom("UTF8_STRING")).text();
}

std::optional<WindowId> X11Session::active_window() const {
  return single_window(window_list_property(DefaultRootWindow(display_.get()), "_NET_ACTIVE_WINDOW"));
}

std::vector<WindowId> X11Session::popups_of(pid_t pid) const {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_.get(), DefaultRootWindow(display_.get()), &root, &parent, &children, &count) == 0) return {};
  std::vector<WindowId> popups;
  for (unsigned index = 0; index < count; ++index) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_.get(), children[index], &attributes) == 0) continue;
    if (attributes.override_redirect == False || attributes.map_state != IsViewable) continue;
    if (owner(children[index]) == pid) popups.push_back(children[index]);
  }
  if (children != nullptr) XFree(children);
  return popups;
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

std::optional<std::string> X11Session::selection_text(std::string_view selection, std::chrono::milliseconds timeout) {
  Display* display = display_.get();
  const Atom text_type = atom("UTF8_STRING");
  const Atom answer = atom("TOVREL_E2E_SELECTION");
  // An answer to an earlier request that gave up waiting must not pass for this one.
  XSync(display, False);
  XEvent stale{};
  while (XCheckTypedWindowEvent(display, requestor_, SelectionNotify, &stale) == True) {
  }
  XConvertSelection(display, atom(selection), text_type, answer, requestor_, CurrentTime);
  XFlush(display);

  // The owner's SelectionNotify reaches the requestor whatever events it selected.
  XEvent event{};
  if (!wait_for_event(display, requestor_, SelectionNotify, event, timeout)) return std::nullopt;
  // Without an owner, or when the owner cannot give text, the server or the owner
  // answers with no property.
  if (event.xselection.property == 0) return std::nullopt;
  const Property text(display, requestor_, answer, AnyPropertyType, True);
  // A text larger than the owner sends at once comes in pieces (type INCR); no test
  // copies that much, so it counts as no answer.
  if (text.type() != text_type) return std::nullopt;
  return text.text();
}

void X11Session::take_selection(std::string_view selection) {
  XSetSelectionOwner(display_.get(), atom(selection), requestor_, CurrentTime);
  XSync(display_.get(), False);
}

bool X11Session::selection_owned_by_another(std::string_view selection) const {
  const Window owner = XGetSelectionOwner(display_.get(), atom(selection));
  return owner != None && owner != requestor_;
}

bool X11Session::answers_ping(WindowId window, std::chrono::milliseconds timeout) {
  Display* display = display_.get();
  const Window root = DefaultRootWindow(display);
  const Atom protocols = atom("WM_PROTOCOLS");
  const Atom ping = atom("_NET_WM_PING");
  // The answer is sent to the root window for those who watch its substructure. Ping
  // timestamps of a window manager are server times, far below this range.
  XSelectInput(display, root, SubstructureNotifyMask);
  const long token = 0x7f000000L + ++pings_sent_;

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = token;
  event.xclient.data.l[2] = static_cast<long>(window);
  if (XSendEvent(display, window, False, NoEventMask, &event) == 0) return false;
  XFlush(display);

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  XEvent answer{};
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !wait_for_event(display, root, ClientMessage, answer, left)) return false;
    const auto& message = answer.xclient;
    if (message.message_type == protocols && message.data.l[0] == static_cast<long>(ping) &&
        message.data.l[1] == token && message.data.l[2] == static_cast<long>(window)) {
      return true;
    }
  }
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
