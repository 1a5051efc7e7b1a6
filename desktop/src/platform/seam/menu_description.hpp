#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovrel::platform {

enum class Modifier : std::uint8_t { Shift = 1, Control = 2, Alt = 4 };

// A key binding the backend understands: a GDK-style key name ("q", "F11",
// "plus") and a set of Modifier bits.
struct Accelerator {
  std::string key;
  std::uint8_t modifiers = 0;
  bool operator==(const Accelerator&) const = default;
};

struct NativeMenuItem {
  enum class Kind { Action, Separator, Submenu };
  Kind kind = Kind::Action;
  std::string id;
  std::string title;  // mnemonic marks already stripped
  bool enabled = true;
  std::optional<Accelerator> accelerator;
  std::function<void()> activate;  // runs on the main thread
  std::vector<NativeMenuItem> children;
};

// The menu bar, top-level submenus in order.
struct NativeMenuBar {
  std::vector<NativeMenuItem> submenus;
};

}  // namespace tovrel::platform
