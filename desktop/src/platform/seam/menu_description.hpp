#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tovrel::platform {

// The modifier keys of a binding, named as on the keyboard. A binding rule
// that has no Command key of its own never asks for it.
enum class Modifier : std::uint8_t { Command = 1, Control = 2, Shift = 4, Alt = 8 };

constexpr std::uint8_t modifier_bits(Modifier modifier) { return static_cast<std::uint8_t>(modifier); }

// F1 to F24.
struct FunctionKey {
  std::uint8_t number = 1;
  bool operator==(const FunctionKey&) const = default;
};

// A key binding in no toolkit's terms: a character key, lower case, or a
// function key, and a set of Modifier bits.
struct Accelerator {
  std::variant<char, FunctionKey> key;
  std::uint8_t modifiers = 0;

  constexpr bool has(Modifier modifier) const { return (modifiers & modifier_bits(modifier)) != 0; }
  bool operator==(const Accelerator&) const = default;
};

// A state of the window that holds the menu, which a check item shows.
enum class WindowState { FullScreen };

struct NativeMenuItem {
  enum class Kind { Action, Check, Separator, Submenu };
  Kind kind = Kind::Action;
  std::string id;
  std::string title;  // as shown, without mnemonic marks
  // The byte of title that picks the item while its menu is open from the
  // keyboard, and that is underlined then; an ASCII letter or digit.
  std::optional<std::size_t> mnemonic;
  bool enabled = true;
  std::optional<Accelerator> accelerator;
  // A check item's mark: the state of its window that it follows.
  std::optional<WindowState> checked_when;
  std::function<void()> activate;  // runs on the main thread
  std::vector<NativeMenuItem> children;
};

// The menu bar, top-level submenus in order.
struct NativeMenuBar {
  std::vector<NativeMenuItem> submenus;
};

}  // namespace tovrel::platform
