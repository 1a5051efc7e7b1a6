/*
 * Checks the Linux menu conventions from single bindings up to a whole native menu bar. The early
 * tests call binding_for directly; the later ones build a model, pass it through to_native_menu
 * with linux_menu_conventions and compare the outcome with expected tables. Items are also
 * activated, with RecordingActions noting which command came out, so a title wired to the wrong
 * action fails too. The last test uses small made-up submenus to cover separators and submenus
 * that the default menu does not exercise.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/menu/default_menu.hpp"
#include "ui/menu/linux_conventions.hpp"
#include "ui/menu/menu_titles.hpp"
#include "ui/menu/native_menu.hpp"
#include "ui/menu/predefined_kinds.hpp"

namespace tovrel::ui {
namespace {

using platform::Accelerator;
using platform::FunctionKey;
using platform::Modifier;
using platform::NativeMenuItem;
using enum PredefinedKind;

constexpr auto ctrl = static_cast<unsigned>(Modifier::Control);
constexpr auto shift = static_cast<unsigned>(Modifier::Shift);
constexpr auto alt = static_cast<unsigned>(Modifier::Alt);

// The cast narrows the unsigned result of the bitwise or to the width of the accelerator's
// modifier field, which braces would otherwise reject.
Accelerator ctrl_shift(char key) { return {key, static_cast<std::uint8_t>(ctrl | shift)}; }

// What an item of the native bar does when used.
using Performed = std::variant<std::monostate, PredefinedKind, AddedCommand>;

// Keeps only the latest call, so a test must clear it before each activation. The two overloads
// store different alternatives of the variant, which lets a comparison tell a predefined kind from
// an added command.
struct RecordingActions : MenuActions {
  void perform(PredefinedKind kind) override { performed = kind; }
  void perform(AddedCommand command) override { performed = command; }
  Performed performed;
};

TEST(LinuxConventions, CommandBecomesCtrlShiftAndNoKeyBecomesAPlainCtrlKey) {
  struct Case {
    std::string name;
    KeyModifier modifiers[2];
    unsigned expected;
  };
  // Stands in the second slot when a case has fewer than two modifiers, and in both for the case
  // with none.
  const auto none = static_cast<KeyModifier>(0);
  // Control and Command fall together: either alone, or both at once, gives Ctrl+Shift. Option
  // adds Alt on top, so Option-Command becomes Ctrl+Shift+Alt, while Option alone stays Alt
  // without Ctrl.
  const Case cases[] = {
      {"Command", {KeyModifier::Command, none}, ctrl | shift},
      {"Shift-Command", {KeyModifier::Shift, KeyModifier::Command}, ctrl | shift},
      {"Option-Command", {KeyModifier::Option, KeyModifier::Command}, ctrl | shift | alt},
      {"Control-Command", {KeyModifier::Control, KeyModifier::Command}, ctrl | shift},
      {"Control alone", {KeyModifier::Control, none}, ctrl | shift},
      {"Option alone", {KeyModifier::Option, none}, alt},
      {"no modifier", {none, none}, 0},
  };
  for (const auto& c : cases) {
    const KeyEquivalent key{'k',
                            static_cast<std::uint8_t>(modifier_bits(c.modifiers[0]) | modifier_bits(c.modifiers[1]))};
    const Accelerator binding = binding_for(linux_menu_conventions(), key);
    EXPECT_EQ(binding, (Accelerator{'k', static_cast<std::uint8_t>(c.expected)})) << c.name;
    EXPECT_FALSE(binding.has(Modifier::Command)) << c.name;
  }
}

// Every kind and every added item at once, as if all stood in one menu: a
// shared binding would reach only one of its items, and a plain Ctrl key would
// be taken from the page.
TEST(LinuxConventions, NoTwoItemsShareABindingAndNoneTakesAPlainCtrlKey) {
  const auto& conventions = linux_menu_conventions();
  struct Bound {
    std::string name;
    Accelerator accelerator;
  };
  std::vector<Bound> bound;
  // Takes bindings one at a time and compares each with those accepted before it, so every pair is
  // compared once. An item without a binding cannot clash and is not recorded.
  const auto check = [&](std::string name, const std::optional<Accelerator>& binding) {
    if (!binding) return;
    const bool plain_ctrl =
        binding->has(Modifier::Control) && !binding->has(Modifier::Shift) && !binding->has(Modifier::Alt);
    EXPECT_FALSE(plain_ctrl) << name;
    for (const auto& earlier : bound) EXPECT_NE(earlier.accelerator, *binding) << name << " and " << earlier.name;
    bound.push_back({std::move(name), *binding});
  };
  for (const auto& traits : predefined_kinds()) {
    // The title passed in only fills the item; the binding is expected to depend on whether the
    // kind has a key equivalent.
    const auto binding = binding_for(conventions, make_predefined_item(traits.kind, "Tovrel Terminal"));
    EXPECT_EQ(binding.has_value(), traits.key_equivalent.has_value()) << traits.stored_text;
    check(std::string(traits.stored_text), binding);
  }
  for (const auto& added : conventions.added)
    check(std::string(added.title), binding_for(conventions, added.key_equivalent));
  // At most one entry is recorded per added item, so a larger total proves that predefined kinds
  // were bound too and that the comparisons above were not run on added items alone.
  EXPECT_GT(bound.size(), conventions.added.size());
}

// One row of the expected menu. An accelerator of nullopt means the item must show no binding, and
// performed is what activating it must report.
struct ExpectedItem {
  NativeMenuItem::Kind kind;
  std::string title;  // with its mnemonic marked
  std::optional<Accelerator> accelerator;
  Performed performed;
};

struct ExpectedSubmenu {
  std::string title;
  std::vector<ExpectedItem> items;
};

constexpr auto action = NativeMenuItem::Kind::Action;
// Shared by all submenus of the table. Its empty performed value is never compared, because the
// loop skips activation for separators.
const ExpectedItem separator{NativeMenuItem::Kind::Separator, "", std::nullopt, {}};

// Splits the marked title with the same reader that the titles' own tests cover, so the tables can
// be written compactly: "M&aximize" stands for the text "Maximize" with the mnemonic at index 1.
void expect_title(const NativeMenuItem& item, const std::string& marked) {
  const ShownTitle want = read_mnemonic_marks(marked);
  EXPECT_EQ(item.title, want.text);
  EXPECT_EQ(item.mnemonic, want.mnemonic);
}

// Nothing that does nothing on Linux: no Services, no Hide Others, no empty
// Help menu, and no separator left beside another; the Mac's "Zoom" reads
// "Maximize", full screen is a state with a check mark, View can reload the
// app, and every element has a mnemonic no sibling shares.
TEST(LinuxConventions, TheDefaultMenuAsALinuxUserSeesIt) {
  // Order matters, since submenus and items are compared by index. Minimize takes "m" first, which
  // is why Maximize is marked at its second letter.
  const std::vector<ExpectedSubmenu> expected{
      {"&Tovrel Terminal",
       {
           {action, "&About Tovrel Terminal", std::nullopt, About},
           separator,
           {action, "&Hide Tovrel Terminal", ctrl_shift('h'), Hide},
           separator,
           {action, "&Quit Tovrel Terminal", ctrl_shift('q'), Quit},
       }},
      {"&File", {{action, "C&lose Window", ctrl_shift('w'), CloseWindow}}},
      {"&Edit",
       {
           {action, "&Undo", ctrl_shift('z'), Undo},
           {action, "&Redo", ctrl_shift('y'), Redo},
           separator,
           {action, "Cu&t", ctrl_shift('x'), Cut},
           {action, "&Copy", ctrl_shift('c'), Copy},
           {action, "&Paste", ctrl_shift('v'), Paste},
           {action, "Select &All", ctrl_shift('a'), SelectAll},
       }},
      {"&View",
       {
           {action, "&Reload", ctrl_shift('r'), AddedCommand::Reload},
           separator,
           {NativeMenuItem::Kind::Check, "&Full Screen", Accelerator{FunctionKey{11}, 0}, FullScreen},
       }},
      {"&Window",
       {
           {action, "&Minimize", ctrl_shift('m'), Minimize},
           {action, "M&aximize", std::nullopt, Maximize},
           separator,
           // File's Close Window already holds the binding.
           {action, "C&lose Window", std::nullopt, CloseWindow},
       }},
  };

  AboutInfo about;
  about.name = "Tovrel Terminal";
  const AppMenu menu = build_default_menu(about);
  RecordingActions actions;
  const platform::NativeMenuBar bar = to_native_menu(menu, linux_menu_conventions(), actions);

  // The sizes are asserted, not merely expected, because the loops index both sides and a mismatch
  // would read past the shorter one.
  ASSERT_EQ(bar.submenus.size(), expected.size());
  for (std::size_t s = 0; s < expected.size(); ++s) {
    const NativeMenuItem& submenu = bar.submenus[s];
    SCOPED_TRACE(expected[s].title);
    EXPECT_EQ(submenu.kind, NativeMenuItem::Kind::Submenu);
    expect_title(submenu, expected[s].title);
    // Comparing ids at the same index works because the one submenu left out, Help, is the last in
    // the model, so the others keep their positions.
    EXPECT_EQ(submenu.id, menu.submenus[s].id);
    ASSERT_EQ(submenu.children.size(), expected[s].items.size());
    for (std::size_t i = 0; i < submenu.children.size(); ++i) {
      const NativeMenuItem& item = submenu.children[i];
      const ExpectedItem& want = expected[s].items[i];
      // Separators have an empty title, so the index is what identifies them in a failure message.
      SCOPED_TRACE(want.title + " at " + std::to_string(i));
      EXPECT_EQ(item.kind, want.kind);
      expect_title(item, want.title);
      EXPECT_EQ(item.accelerator, want.accelerator);
      // Only a check item carries a condition for its mark; an ordinary action or a separator must
      // have none.
      EXPECT_EQ(item.checked_when.has_value(), want.kind == NativeMenuItem::Kind::Check);
      EXPECT_FALSE(item.id.empty());
      EXPECT_TRUE(item.children.empty());
      if (want.kind == NativeMenuItem::Kind::Separator) continue;
      ASSERT_TRUE(item.activate);
      // Cleared before each activation: otherwise an item that does nothing could pass on the
      // result left by the one before it, as with two neighbours expecting the same command.
      actions.performed = {};
      item.activate();
      EXPECT_EQ(actions.performed, want.performed);
    }
  }
}

// Menus of other shapes than the default one: what is left out may leave a
// separator at an end, or nothing at all.
TEST(LinuxConventions, LeavingItemsOutLeavesNoStraySeparatorNorEmptySubmenu) {
  struct Case {
    std::string name;
    std::vector<PredefinedKind> kinds;
    std::vector<std::string> shown;  // titles, "-" for a separator; empty: no submenu
  };
  // In the third case dropping Services leaves two separators side by side, and they must merge
  // into one: Copy, "-", Paste. In the first and second, the separator ends up at an edge and must
  // go as well.
  const Case cases[] = {
      {"a separator left first", {Services, Separator, Copy}, {"Copy"}},
      {"a separator left last", {Copy, Separator, HideOthers}, {"Copy"}},
      {"separators between what is kept stay", {Copy, Separator, Services, Separator, Paste}, {"Copy", "-", "Paste"}},
      {"nothing but separators", {Separator, Separator}, {}},
      {"nothing shown on Linux", {Services, HideOthers}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Submenu submenu{"probe", "Probe", true, {}};
    for (const auto kind : c.kinds) submenu.items.push_back(make_predefined_item(kind, std::nullopt));
    RecordingActions actions;
    const auto bar = to_native_menu(AppMenu{"bar", {submenu}}, linux_menu_conventions(), actions);
    // No expected titles means the submenu itself must be gone, not shown empty; there is then no
    // child list to compare.
    if (c.shown.empty()) {
      EXPECT_TRUE(bar.submenus.empty());
      continue;
    }
    ASSERT_EQ(bar.submenus.size(), 1u);
    std::vector<std::string> shown;
    for (const auto& item : bar.submenus[0].children) {
      // Titles are compared without mnemonic marks, so "Copy" here is the text as displayed.
      shown.push_back(item.kind == NativeMenuItem::Kind::Separator ? "-" : item.title);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace tovrel::ui
