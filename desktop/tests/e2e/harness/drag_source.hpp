#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "harness/expected.hpp"
#include "harness/x11.hpp"

namespace tovrel::e2e {

// What is dragged: one or more data types (MIME types such as "text/uri-list") with
// the bytes offered for each, as a file manager or a text editor would offer them.
struct DragOffer {
  struct Item {
    std::string type;
    std::string data;
  };
  std::vector<Item> items;
};

// A file drag of local files, offered as the usual list of file: URIs.
DragOffer file_drag(const std::vector<std::string>& absolute_paths);
// A drag of plain text.
DragOffer text_drag(const std::string& text);

enum class DragEnd { drop, leave };

// What the window answered to the drag.
struct DragOutcome {
  // Whether it said it would take a drop where the pointer was, and with which action
  // (the XDND action's atom name, e.g. "XdndActionCopy"); from its last status answer.
  bool accepted = false;
  std::string action;
  // For a drop: whether the window reported the drop done and taken.
  bool drop_taken = false;
  // How often the window asked for the dragged data.
  int data_requests = 0;
};

// Drags `offer` from outside into `window` by the X drag-and-drop protocol (XDND), as
// another program would: enters at `point`, moves a few pixels inside the window, and
// then drops there or leaves again. Serves the data whenever the window asks for it.
// Fails when the window does not speak the protocol or stops answering in `timeout`.
Expected<DragOutcome> drag_into_window(const std::string& display_name, WindowId window, WindowPoint point,
                                       const DragOffer& offer, DragEnd end, std::chrono::milliseconds timeout);

}  // namespace tovrel::e2e
