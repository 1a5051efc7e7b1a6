#include "x11_inspection.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <climits>

namespace tovrel::e2e {
namespace {

// Windows come and go while a test looks at them; a request on one that has just gone
// fails with BadWindow, which Xlib's default handler would make fatal to the test.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// One property's data as Xlib allocated it.
class Property {
 public:
  Property(Display* display, WindowId window, Atom name, Atom type, Bool remove = False) {
    Atom actual_type = 0;
    unsigned long bytes_after = 0;
    const int status = XGetWindowProperty(display, window, name, 0, LONG_MAX / 4, remove, type, &actual_type, &format_,
                                          &items_, &bytes_after, &bytes_);
    if (status != Success || actual_type == 0) clear();
  }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  ~Property() { clear(); }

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
  }

  unsigned char* bytes_ = nullptr;
  unsigned long items_ = 0;
  int format_ = 0;
};

std::optional<WindowId> single_window(const Property& property) {
  const auto windows = property.longs();
  if (windows.size() != 1 || windows.front() == 0) return std::nullopt;
  return windows.front();
}

}  // namespace

void X11Inspector::Closer::operator()(_XDisplay* display) const { XCloseDisplay(display); }

Expected<X11Inspector> X11Inspector::connect(const std::string& display_name) {
  XSetErrorHandler(&ignore_error);
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return Failure{"cannot connect to X display " + display_name};
  // The window is never mapped; it only names where selection owners put their answers,
  // and it goes with the connection.
  const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  return X11Inspector(display, requestor);
}

unsigned long X11Inspector::atom(const char* name) const { return XInternAtom(display_.get(), name, False); }

std::vector<std::string> X11Inspector::window_states(WindowId window) const {
  const Property states(display_.get(), window, atom("_NET_WM_STATE"), XA_ATOM);
  std::vector<std::string> names;
  for (const auto state : states.longs()) {
    char* name = XGetAtomName(display_.get(), state);
    if (name == nullptr) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

std::optional<WindowId> X11Inspector::transient_for(WindowId window) const {
  return single_window(Property(display_.get(), window, XA_WM_TRANSIENT_FOR, XA_WINDOW));
}

std::optional<WindowId> X11Inspector::active_window() const {
  return single_window(
      Property(display_.get(), DefaultRootWindow(display_.get()), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW));
}

std::optional<WindowGeometry> X11Inspector::screen() const {
  XWindowAttributes root{};
  if (XGetWindowAttributes(display_.get(), DefaultRootWindow(display_.get()), &root) == 0) return std::nullopt;
  return WindowGeometry{0, 0, static_cast<unsigned>(root.width), static_cast<unsigned>(root.height)};
}

std::vector<WindowId> X11Inspector::popups_of(pid_t pid) const {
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
    const auto owner = Property(display_.get(), children[index], atom("_NET_WM_PID"), XA_CARDINAL).longs();
    if (owner.size() == 1 && owner.front() == static_cast<unsigned long>(pid)) popups.push_back(children[index]);
  }
  if (children != nullptr) XFree(children);
  return popups;
}

std::optional<std::string> X11Inspector::selection_text(std::string_view selection,
                                                        std::chrono::milliseconds timeout) {
  Display* display = display_.get();
  const Atom answer = atom("TOVREL_E2E_SELECTION");
  // An answer to an earlier request that gave up waiting must not pass for this one.
  XSync(display, False);
  XEvent stale{};
  while (XCheckTypedWindowEvent(display, requestor_, SelectionNotify, &stale) == True) {
  }
  XConvertSelection(display, atom(std::string(selection).c_str()), atom("UTF8_STRING"), answer, requestor_,
                    CurrentTime);
  XFlush(display);

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  XEvent event{};
  while (XCheckTypedWindowEvent(display, requestor_, SelectionNotify, &event) == False) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  // Without an owner, or when the owner cannot give text, the server or the owner
  // answers with no property.
  if (event.xselection.property == 0) return std::nullopt;
  return Property(display, requestor_, answer, AnyPropertyType, True).text();
}

}  // namespace tovrel::e2e
