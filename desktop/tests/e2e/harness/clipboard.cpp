#include "harness/clipboard.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>
#include <memory>

#include "harness/wait.hpp"

namespace tovrel::e2e {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

struct XFreeDeleter {
  void operator()(unsigned char* data) const { XFree(data); }
};

// The owner's answer: the converted text, or nothing when it refused the conversion.
std::optional<std::string> read_answer(Display* display, Window requestor, Atom property, Atom text_type) {
  Atom actual_type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long bytes_after = 0;
  unsigned char* raw = nullptr;
  const int status = XGetWindowProperty(display, requestor, property, 0, LONG_MAX / 4, True, AnyPropertyType,
                                        &actual_type, &format, &items, &bytes_after, &raw);
  std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
  // A text larger than the owner sends at once comes in pieces (type INCR); no test
  // copies that much, so it counts as no answer.
  if (status != Success || actual_type != text_type || format != 8 || !data) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(data.get()), items);
}

}  // namespace

std::optional<std::string> clipboard_text(const std::string& display_name, std::chrono::milliseconds timeout) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(display_name.c_str()));
  if (!display) return std::nullopt;
  const Window root = DefaultRootWindow(display.get());
  const Window requestor = XCreateSimpleWindow(display.get(), root, 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display.get(), "CLIPBOARD", False);
  const Atom text_type = XInternAtom(display.get(), "UTF8_STRING", False);
  const Atom property = XInternAtom(display.get(), "TOVREL_E2E_CLIPBOARD", False);
  XConvertSelection(display.get(), clipboard, text_type, property, requestor, CurrentTime);
  XFlush(display.get());

  // The owner's SelectionNotify reaches the requestor whatever events it selected.
  std::optional<std::optional<std::string>> answer = wait_for_value(
      [&]() -> std::optional<std::optional<std::string>> {
        XEvent event{};
        if (XCheckTypedWindowEvent(display.get(), requestor, SelectionNotify, &event) == False) return std::nullopt;
        if (event.xselection.property == 0) return std::optional<std::string>{};
        return read_answer(display.get(), requestor, property, text_type);
      },
      timeout);
  XDestroyWindow(display.get(), requestor);
  return answer ? *answer : std::nullopt;
}

}  // namespace tovrel::e2e
