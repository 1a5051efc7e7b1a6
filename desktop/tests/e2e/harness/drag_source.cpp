/*
 * Plays the source side of an XDND drag, so that a test can drag files or text into a window
 * without a real pointer. An offer lists the same content under one or more type names, and the
 * drag runs in a fixed order: check that the target takes drags, own the drag's selection,
 * announce the types, move twice, then drop or leave. The target fetches the data by asking the
 * selection's owner, so each wait for an answer also serves such requests from the same event
 * queue. The target's answers build up the outcome that is returned at the end.
 */
#include "harness/drag_source.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "harness/wait.hpp"

namespace tovrel::e2e {
namespace {

// The newest protocol version, whose XdndFinished says whether the drop was taken.
constexpr long newest_version = 5;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

std::string file_uri(const std::string& absolute_path) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char raw : absolute_path) {
    // Where char is signed, a byte from 0x80 up would be negative and index outside `hex` below.
    const auto c = static_cast<unsigned char>(raw);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += raw;
    } else {
      uri += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return uri;
}

// The source side of one drag: a window of our own that owns the drag's selection,
// sends the protocol's messages to the target and takes its answers.
class DragSource {
 public:
  // The offer is kept by reference and read again whenever the target asks for data, so it must
  // outlive this object, as must the display connection.
  DragSource(Display* display, Window target, const DragOffer& offer)
      : display_(display), target_(target), offer_(offer) {}
  DragSource(const DragSource&) = delete;
  DragSource& operator=(const DragSource&) = delete;
  ~DragSource() {
    if (source_ != 0) XDestroyWindow(display_, source_);
  }

  // Must succeed before any move or drop: it creates the window that the messages name as their
  // source and takes the timestamp they carry.
  std::optional<Failure> start(std::chrono::milliseconds timeout) {
    auto version = target_version();
    if (!version) return Failure{"the window does not take drags (it has no XdndAware)"};
    version_ = std::min(*version, newest_version);
    source_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    // Without this mask the server would not report the property change that take_selection waits
    // for.
    XSelectInput(display_, source_, PropertyChangeMask);
    if (!take_selection(timeout)) return Failure{"cannot own the drag's selection"};
    std::vector<Atom> types;
    for (const auto& item : offer_.items) types.push_back(atom(item.type.c_str()));
    // The full list always goes on the source window, set before XdndEnter so that a target told
    // to look there finds it.
    XChangeProperty(display_, source_, atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()), static_cast<int>(types.size()));
    // The version sits in the top byte and bit 0 says that there are more types than the three
    // this message can hold. Version 5 with three types gives 0x05000000, with four 0x05000001.
    std::array<long, 4> enter{version_ << 24 | (types.size() > 3 ? 1 : 0), 0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < types.size(); ++i) enter[i + 1] = static_cast<long>(types[i]);
    send("XdndEnter", enter);
    return std::nullopt;
  }

  // Moves to `root_x`, `root_y` and waits for the target's status answer.
  bool move_to(int root_x, int root_y, std::chrono::milliseconds timeout) {
    // Comparing with the count from before the send keeps the answer already counted for one move
    // from ending the wait for the next.
    const int answers_before = status_answers_;
    // The root position is packed into one value, x in the high 16 bits: 100, 50 becomes 100 *
    // 65536 + 50 = 6553650.
    send("XdndPosition", {0, static_cast<long>(root_x) << 16 | root_y, static_cast<long>(time_),
                          static_cast<long>(atom("XdndActionCopy"))});
    return handle_events_until([&] { return status_answers_ > answers_before; }, timeout);
  }

  bool drop(std::chrono::milliseconds timeout) {
    send("XdndDrop", {0, static_cast<long>(time_), 0, 0});
    return handle_events_until([&] { return finished_; }, timeout);
  }

  void leave() {
    send("XdndLeave", {0, 0, 0, 0});
    XFlush(display_);
  }

  const DragOutcome& outcome() const { return outcome_; }

 private:
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

  std::optional<long> target_version() const {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display_, target_, atom("XdndAware"), 0, 1, False, XA_ATOM, &type, &format,
                                          &items, &bytes_after, &data);
    std::optional<long> version;
    if (status == Success && data != nullptr && format == 32 && items == 1) {
      // Xlib hands out format 32 items as longs, even where a long has 64 bits.
      version = static_cast<long>(*reinterpret_cast<const unsigned long*>(data));
    }
    if (data != nullptr) XFree(data);
    return version;
  }

  // Selections are owned from a point in the server's time, which only an event
  // tells: the one for a change of a property of our own.
  bool take_selection(std::chrono::milliseconds timeout) {
    XChangeProperty(display_, source_, atom("TOVREL_E2E_DRAG_TIME"), XA_STRING, 8, PropModeReplace, nullptr, 0);
    const bool stamped = wait_until(
        [&] {
          XEvent event{};
          // This check does not block, and it flushes the requests still buffered when it finds no
          // event, so the property change above does get sent.
          if (XCheckTypedWindowEvent(display_, source_, PropertyNotify, &event) == False) return false;
          time_ = event.xproperty.time;
          return true;
        },
        timeout);
    if (!stamped) return false;
    XSetSelectionOwner(display_, atom("XdndSelection"), source_, time_);
    // XSetSelectionOwner does not report a refusal, so ownership is confirmed by asking the
    // server.
    return XGetSelectionOwner(display_, atom("XdndSelection")) == source_;
  }

  void send(const char* message, std::array<long, 4> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target_;
    event.xclient.message_type = atom(message);
    event.xclient.format = 32;
    // The first of the five data fields always names the source window, which leaves four for
    // `data`.
    event.xclient.data.l[0] = static_cast<long>(source_);
    std::copy(data.begin(), data.end(), event.xclient.data.l + 1);
    XSendEvent(display_, target_, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Empties the event queue before each test of `condition`. Selection requests have to be served
  // here too, since a target may want the data before it sends the answer being waited for.
  template <typename Condition>
  bool handle_events_until(Condition&& condition, std::chrono::milliseconds timeout) {
    return wait_until(
        [&] {
          while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (event.type == SelectionRequest) serve(event.xselectionrequest);
            if (event.type == ClientMessage) take_answer(event.xclient);
          }
          return condition();
        },
        timeout);
  }

  // Writes the data to the requestor's window before sending the notification that tells it to
  // read. For another selection or a type not on offer, the reply's property stays 0, which means
  // refused.
  void serve(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Old clients name no property; the target's name then stands for it.
    const Atom property = request.property != 0 ? request.property : request.target;
    const auto offered = std::find_if(offer_.items.begin(), offer_.items.end(), [&](const DragOffer::Item& item) {
      return atom(item.type.c_str()) == request.target;
    });
    if (request.selection == atom("XdndSelection") && offered != offer_.items.end()) {
      ++outcome_.data_requests;
      XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered->data.data()),
                      static_cast<int>(offered->data.size()));
      reply.xselection.property = property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  // Each status overwrites the one before, so the outcome keeps the target's latest word on
  // acceptance and action.
  void take_answer(const XClientMessageEvent& message) {
    if (message.message_type == atom("XdndStatus")) {
      ++status_answers_;
      outcome_.accepted = (message.data.l[1] & 1) != 0;
      outcome_.action = action_name(static_cast<Atom>(message.data.l[4]));
    } else if (message.message_type == atom("XdndFinished")) {
      finished_ = true;
      // Before version 5 the message says nothing more than that the target is done.
      outcome_.drop_taken = version_ < 5 || (message.data.l[1] & 1) != 0;
    }
  }

  std::string action_name(Atom action) const {
    if (action == 0) return {};
    char* name = XGetAtomName(display_, action);
    std::string text = name != nullptr ? name : "";
    if (name != nullptr) XFree(name);
    return text;
  }

  Display* display_;
  Window target_;
  const DragOffer& offer_;
  Window source_ = 0;
  // Set by take_selection, then repeated in the position and drop messages.
  Time time_ = CurrentTime;
  long version_ = newest_version;
  int status_answers_ = 0;
  bool finished_ = false;
  DragOutcome outcome_;
};

}  // namespace

// Every URI ends in CRLF, the last one included, as text/uri-list expects.
DragOffer file_drag(const std::vector<std::string>& absolute_paths) {
  std::string uri_list;
  for (const auto& path : absolute_paths) uri_list += file_uri(path) + "\r\n";
  return {{{"text/uri-list", uri_list}}};
}

// One text under three type names, so that targets knowing different ones can each find it; three
// still fit into XdndEnter itself.
DragOffer text_drag(const std::string& text) {
  return {{{"text/plain;charset=utf-8", text}, {"UTF8_STRING", text}, {"text/plain", text}}};
}

Expected<DragOutcome> drag_into_window(const std::string& display_name, WindowId window, WindowPoint point,
                                       const DragOffer& offer, DragEnd end, std::chrono::milliseconds timeout) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(display_name.c_str()));
  if (!display) return Failure{"cannot connect to X display " + display_name};
  int root_x = 0;
  int root_y = 0;
  Window child = 0;
  // `point` is relative to the window, while position messages carry root coordinates.
  if (XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), point.x, point.y, &root_x, &root_y,
                            &child) == False) {
    return Failure{"the window is gone"};
  }

  // Declared after `display`, so its window is destroyed while the connection is still open.
  DragSource source(display.get(), window, offer);
  if (auto failure = source.start(timeout)) return *failure;
  // Two moves, so the window sees the drag arrive and then move over it.
  if (!source.move_to(root_x, root_y, timeout) || !source.move_to(root_x + 5, root_y + 5, timeout)) {
    return Failure{"the window did not answer the drag's moves"};
  }
  if (end == DragEnd::leave) {
    source.leave();
  } else if (!source.drop(timeout)) {
    return Failure{"the window did not finish the drop"};
  }
  return source.outcome();
}

}  // namespace tovrel::e2e
