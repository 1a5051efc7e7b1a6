/*
 * Turns lifecycle events into short text lines, so a test can compare a whole run as a list of
 * strings. The text keeps labels, menu item ids and exit codes, but not details such as a new
 * size.
 */
#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "ui/lifecycle/lifecycle_event.hpp"

namespace tovrel::ui::testing {

inline std::string window_event_name(const WindowEventKind& kind) {
  return std::visit(
      [](const auto& change) -> std::string {
        using Kind = std::decay_t<decltype(change)>;
        // Each alternative needs a branch here: a kind that matched none would reach the end of
        // the lambda without returning a string.
        if constexpr (std::is_same_v<Kind, CloseRequested>) return "close-requested";
        if constexpr (std::is_same_v<Kind, Destroyed>) return "destroyed";
        if constexpr (std::is_same_v<Kind, Resized>) return "resized";
        if constexpr (std::is_same_v<Kind, Moved>) return "moved";
        if constexpr (std::is_same_v<Kind, FocusChanged>) return "focus";
        if constexpr (std::is_same_v<Kind, ScaleFactorChanged>) return "scale";
        if constexpr (std::is_same_v<Kind, ThemeChanged>) return "theme";
        if constexpr (std::is_same_v<Kind, FileDrag>) return "drag";
      },
      kind);
}

// A short line per event, for comparing whole runs.
inline std::string describe(const LifecycleEvent& event) {
  return std::visit(
      [](const auto& happened) -> std::string {
        using Event = std::decay_t<decltype(happened)>;
        if constexpr (std::is_same_v<Event, Ready>) return "ready";
        if constexpr (std::is_same_v<Event, Resumed>) return "resumed";
        if constexpr (std::is_same_v<Event, MainEventsCleared>) return "main-events-cleared";
        // The kind is a variant of its own and is named by a second visit, as in "window main
        // resized".
        if constexpr (std::is_same_v<Event, WindowEvent>)
          return "window " + happened.label + " " + window_event_name(happened.kind);
        if constexpr (std::is_same_v<Event, WebViewEvent>) return "webview " + happened.label;
        if constexpr (std::is_same_v<Event, UserEvent>) return "user " + happened.menu_item_id;
        if constexpr (std::is_same_v<Event, Opened>) return "opened";
        if constexpr (std::is_same_v<Event, Reopen>) return "reopen";
        // The test is for a code being present, not for its value: a code of 0 gives
        // "exit-requested 0", and no code gives "exit-requested".
        if constexpr (std::is_same_v<Event, ExitRequested>)
          return happened.code ? "exit-requested " + std::to_string(*happened.code) : "exit-requested";
        if constexpr (std::is_same_v<Event, Exit>) return "exit";
      },
      event);
}

using Trace = std::vector<std::string>;

}  // namespace tovrel::ui::testing
