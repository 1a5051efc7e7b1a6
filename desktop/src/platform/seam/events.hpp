#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/seam/page_requests.hpp"
#include "platform/seam/window_description.hpp"

namespace tovrel::platform {

enum class DragPhase { Enter, Over, Drop, Leave };

// A file drag over a web view; the position is in whole points from its top left.
struct DragEvent {
  DragPhase phase = DragPhase::Enter;
  std::vector<std::string> paths;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// What a backend reports about the application as a whole, on the main thread.
class ApplicationEvents {
 public:
  virtual ~ApplicationEvents() = default;
  // The user launched the application again while this process runs it.
  virtual void did_reopen() = 0;
};

// What a backend reports about one native window, on the main thread.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The user or the system asked to close; the window stays until told otherwise.
  virtual void did_request_close() = 0;
  virtual void did_destroy() = 0;
  virtual void did_resize(PixelSize inner) = 0;
  virtual void did_move(PixelPosition outer) = 0;
  virtual void did_change_focus(bool focused) = 0;
  virtual void did_change_scale(double scale_factor, PixelSize inner) = 0;
  virtual void did_change_theme(Theme theme) = 0;
};

// A press or release of the mouse's back or forward button over a web view,
// which the backend keeps from the engine.
struct SideButtonEvent {
  enum class Button { Back = 3, Forward = 4 };
  bool pressed = true;
  Button button = Button::Back;
  double x = 0;  // in the web view, from its top left
  double y = 0;
  double screen_x = 0;
  double screen_y = 0;
  unsigned buttons = 0;  // the DOM "buttons" mask of buttons held
  int click_count = 1;
  bool ctrl = false, meta = false, shift = false, alt = false;
};

// Why the main frame's load failed, in the terms the host explains to users.
enum class LoadFailureKind {
  // Not a failure of the network: the load was cancelled, replaced by another,
  // or turned away by a policy decision.
  Stopped,
  Offline,
  HostNotFound,
  // Nothing answered at the address: refused, reset or unreachable.
  NotAnswering,
  // The proxy the load goes through refused it, or the connection to it.
  ProxyRefused,
  TimedOut,
  SecureConnectionFailed,
  UntrustedCertificate,
  Other,
};

struct LoadFailure {
  std::string uri;
  LoadFailureKind kind = LoadFailureKind::Other;
  // The engine's own words, for the curious.
  std::string message;
  // The proxy the load went through, with no user name or password; empty
  // when it went direct or the backend cannot tell.
  std::string proxy{};
};

// The answers one web view needs from portable code, on the main thread,
// each given before the call returns. Every web view has a policy; a plain
// window's web view has no events.
class WebViewPolicy {
 public:
  virtual ~WebViewPolicy() = default;
  virtual bool should_allow_navigation(const std::string& uri) = 0;
  virtual ResponseDecision decide_response(const ResponseInfo& response) = 0;
  // The backend opens nothing itself and hands the page no window object;
  // portable code opens what it allows through the seam.
  virtual void did_request_new_window(const NewWindowRequest& request) = 0;
  virtual ScriptDialogAnswer answer_script_dialog(const ScriptDialog& dialog) = 0;
  virtual FileChooserDecision decide_file_chooser(const FileChooserRequest& request) = 0;
  virtual PermissionDecision decide_permission(const PermissionRequest& request) = 0;
  // A download the engine started, from a link or a response the policy did
  // not show. Allowed, the engine saves it where the system keeps downloads;
  // refused, it is cancelled before any file is made.
  virtual bool should_allow_download(const std::string& uri) = 0;
};

// What a backend reports about one web view, on the main thread.
class WebViewEvents {
 public:
  virtual ~WebViewEvents() = default;
  virtual void did_commit_navigation(const std::string& uri) = 0;
  virtual void did_finish_navigation(const std::string& uri) = 0;
  // The engine shows nothing of its own for a failed load; the host decides.
  virtual void did_fail_load(const LoadFailure& failure) = 0;
  virtual void did_change_page_title(const std::string& title) = 0;
  virtual void did_terminate_web_process() = 0;
  virtual void did_drag(const DragEvent& event) = 0;
  virtual void did_press_side_button(const SideButtonEvent& event) = 0;
  // A middle click over the web view, with the text of the desktop's primary
  // selection, which the user means to paste where the page has its focus.
  // Only desktops that have a primary selection raise it.
  virtual void did_middle_click_paste(const std::string& text) = 0;
  // A string the page posted to the script message handler, with the URI the
  // web view shows, which is the best sender URL the engine gives.
  virtual void did_receive_script_message(const std::string& body, const std::string& page_uri) = 0;
};

}  // namespace tovrel::platform
