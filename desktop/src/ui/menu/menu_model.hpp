#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/window_description.hpp"

namespace tovrel::ui {

// The standard commands a menu item can stand for. Each has a fixed text and
// key equivalent (see predefined_kinds.hpp) and no code of the host behind it.
enum class PredefinedKind {
  Separator,
  Copy,
  Cut,
  Paste,
  SelectAll,
  Undo,
  Redo,
  Minimize,
  Maximize,
  FullScreen,
  Hide,
  HideOthers,
  CloseWindow,
  Quit,
  About,
  Services,
};

enum class KeyModifier : std::uint8_t { Option = 1, Control = 2, Command = 4, Shift = 8 };

constexpr std::uint8_t modifier_bits(KeyModifier modifier) { return static_cast<std::uint8_t>(modifier); }

// A key as the model keeps it: the key's character, lower case, and a set of
// KeyModifier bits.
struct KeyEquivalent {
  char key = '\0';
  std::uint8_t modifiers = 0;

  constexpr bool has(KeyModifier modifier) const { return (modifiers & modifier_bits(modifier)) != 0; }
  bool operator==(const KeyEquivalent&) const = default;
};

// The texts the About panel may show; each is left empty when not known.
struct AboutInfo {
  std::optional<std::string> name;
  std::optional<std::string> version;
  std::optional<std::string> short_version;
  std::vector<std::string> authors;
  std::optional<std::string> comments;
  std::optional<std::string> copyright;
  std::optional<std::string> license;
  std::optional<std::string> website;
  std::optional<std::string> website_label;
  std::optional<std::string> credits;
  std::optional<platform::IconPixels> icon;
};

struct PredefinedItem {
  std::string id;
  PredefinedKind kind = PredefinedKind::Separator;
  // May hold mnemonic marks ("Cu&t"); they are stripped when shown.
  std::string title;
  bool enabled = true;
  std::optional<KeyEquivalent> key_equivalent;
  // Only an About item carries it.
  std::optional<AboutInfo> about;
};

struct Submenu {
  std::string id;
  std::string title;
  bool enabled = true;
  std::vector<PredefinedItem> items;
};

// The menu bar: its submenus, left to right.
struct AppMenu {
  std::string id;
  std::vector<Submenu> submenus;
};

inline constexpr std::string_view window_menu_id = "__shell_window_menu__";
inline constexpr std::string_view help_menu_id = "__shell_help_menu__";

// A fresh identifier for a menu element that is given none: the decimal text
// of a process-wide counter, so no two elements of the process share one.
std::string next_menu_id();

}  // namespace tovrel::ui
