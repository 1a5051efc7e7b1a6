#pragma once

#include <optional>
#include <string>

#include "base/geometry.hpp"

namespace tovrel::platform {

// What a page asks of the host, and the answers portable code gives. A
// backend reports each request with the facts the engine gives and carries
// out the answer; it never chooses one itself.

// A page's request for a new window: a link that targets one, or a script's
// window.open.
struct NewWindowRequest {
  std::string url;
  std::optional<LogicalPosition> position;
  std::optional<LogicalSize> size;
  bool resizable = true;
  // The opening web view's size, for a window that asks for none; nothing
  // when the web view has not been laid out yet.
  std::optional<LogicalSize> opener_size;
};

// A window the engine makes for a page that may open one. It has no label, no
// page bridge and no shell events, so nothing it runs can speak for the
// window that opened it; it shares the opener's website data, and a page's
// window.close() in it closes it.
struct PlainWindowDescription {
  std::string url;
  std::string title;
  LogicalSize size{800, 600};
  // Absent: the system places the window.
  std::optional<LogicalPosition> position;
  bool resizable = true;
  // Copies each new page title into the window title.
  bool title_follows_page = true;
};

// A response the engine asks about before showing it.
struct ResponseInfo {
  bool engine_can_show = true;
  bool is_http = true;
  std::string content_disposition;
};

enum class ResponseDecision { Show, Download };

// An alert, confirm, prompt or the leave-page question of beforeunload.
struct ScriptDialog {
  enum class Kind { Alert, Confirm, Prompt, BeforeUnload };
  Kind kind = Kind::Alert;
  std::string message;
  std::string default_text;  // Prompt only
};

// What the page's call returns, without any dialog being shown: confirmed is
// confirm's result and, for BeforeUnload, whether the page may be left; a
// prompt returns text, or null when there is none.
struct ScriptDialogAnswer {
  bool confirmed = false;
  std::optional<std::string> text;
  bool operator==(const ScriptDialogAnswer&) const = default;
};

// A file input asking for files.
struct FileChooserRequest {
  bool select_multiple = false;
};

// ShowChooser opens the system's own file chooser, modal to the window, for
// the files the request allows; the page gets what the user picks, or
// nothing when they cancel. Cancel returns nothing at once.
enum class FileChooserDecision { Cancel, ShowChooser };

// A page asking to use something the user must agree to.
struct PermissionRequest {
  enum class Kind { MediaCapture, Other };
  Kind kind = Kind::Other;
  bool camera = false;  // MediaCapture only
  bool microphone = false;
};

// Allow and Deny answer at once. AskUser puts question to the user with a
// choice to allow or deny, and answers with what they choose; dismissing it
// denies.
struct PermissionDecision {
  enum class Action { Deny, Allow, AskUser };
  Action action = Action::Deny;
  std::string question;
  bool operator==(const PermissionDecision&) const = default;
};

}  // namespace tovrel::platform
