/*
 * Keeps the manual page and the Linux menu in step by comparing two sets of binding names. One set
 * comes from walking the native default menu and spelling out each accelerator; the other is read
 * from the manual's source. They must be equal, so a shortcut missing on either side fails.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include "ui/menu/default_menu.hpp"
#include "ui/menu/linux_conventions.hpp"
#include "ui/menu/native_menu.hpp"

namespace tovrel::ui {
namespace {

using platform::Accelerator;
using platform::Modifier;
using platform::NativeMenuItem;

// The binding as the manual writes it: "Ctrl+Shift+R", "F11".
std::string written(const Accelerator& accelerator) {
  // Modifiers are added in a fixed order, Ctrl, Shift, Alt, and the manual must use the same order
  // for the strings to match.
  std::string text;
  if (accelerator.has(Modifier::Control)) text += "Ctrl+";
  if (accelerator.has(Modifier::Shift)) text += "Shift+";
  if (accelerator.has(Modifier::Alt)) text += "Alt+";
  if (const auto* key = std::get_if<char>(&accelerator.key)) {
    // The cast to unsigned char is required, since toupper is undefined for negative values other
    // than EOF.
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(*key)));
  } else {
    text += "F" + std::to_string(std::get<platform::FunctionKey>(accelerator.key).number);
  }
  return text;
}

struct NoActions : MenuActions {
  void perform(PredefinedKind) override {}
  void perform(AddedCommand) override {}
};

void collect(const NativeMenuItem& item, std::set<std::string>& bindings) {
  if (item.accelerator) bindings.insert(written(*item.accelerator));
  for (const auto& child : item.children) collect(child, bindings);
}

// The keys in bold in the manual's KEYS section, one per tagged paragraph.
std::set<std::string> manual_keys() {
  std::ifstream manual(TOVREL_MANUAL_PAGE);
  EXPECT_TRUE(manual) << TOVREL_MANUAL_PAGE;
  std::set<std::string> keys;
  bool in_keys = false;
  for (std::string line; std::getline(manual, line);) {
    // Any other section heading ends the KEYS section, so bold lines elsewhere are not taken for
    // keys.
    if (line.starts_with(".SH ")) in_keys = line == ".SH KEYS";
    if (in_keys && line.starts_with(".B ")) keys.insert(line.substr(3));
  }
  return keys;
}

TEST(ManualPage, ListsEveryShortcutOfTheMenuAndNoOther) {
  AboutInfo about;
  about.name = "Tovrel Terminal";
  NoActions actions;
  const auto bar = to_native_menu(build_default_menu(about), linux_menu_conventions(), actions);
  std::set<std::string> bindings;
  for (const auto& submenu : bar.submenus) collect(submenu, bindings);

  // Guards against an empty match: were both sets empty, the comparison below would pass without
  // checking anything.
  ASSERT_TRUE(bindings.contains("Ctrl+Shift+R"));
  EXPECT_EQ(manual_keys(), bindings);
}

}  // namespace
}  // namespace tovrel::ui
