#pragma once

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
