/*
 * Tests the default menu from the model that build_default_menu makes to the native bar and About
 * panel derived from it. A table of expected submenus drives the main test, which compares model
 * and native form side by side and uses every action item. The other tests cover the About texts,
 * application names that contain "&" or are blank, and the uniqueness of identifiers. Since
 * identifiers come from a process-wide counter, they are compared as offsets or counted, not
 * matched against absolute numbers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/menu/default_menu.hpp"
#include "ui/menu/native_menu.hpp"
#include "ui/menu/tests/model_conventions.hpp"

namespace tovrel::ui {
namespace {

using platform::Accelerator;
using platform::NativeMenuItem;
using testing::model_as_is;
using enum PredefinedKind;
using enum platform::Modifier;

constexpr auto command = modifier_bits(KeyModifier::Command);
constexpr auto shift = modifier_bits(KeyModifier::Shift);
constexpr auto option = modifier_bits(KeyModifier::Option);
constexpr auto control = modifier_bits(KeyModifier::Control);

KeyEquivalent key(char character, unsigned modifiers) { return {character, static_cast<std::uint8_t>(modifiers)}; }

// The binding of the same key under the model's own modifiers.
Accelerator same_key(char character, std::initializer_list<platform::Modifier> modifiers) {
  // Built from platform::Modifier bits directly, so the expected binding does not depend on the
  // modifier rules being tested.
  Accelerator accelerator{character, 0};
  for (const auto modifier : modifiers) accelerator.modifiers |= platform::modifier_bits(modifier);
  return accelerator;
}

// Keeps the performed kinds in order, so that a test can compare the latest one with the item it
// has just used.
struct RecordingActions : MenuActions {
  void perform(PredefinedKind kind) override { performed.push_back(kind); }
  void perform(AddedCommand) override { ADD_FAILURE() << "the model adds no command"; }
  std::vector<PredefinedKind> performed;
};

// What one item must look like at both ends: the stored title keeps its marks ("C&lose Window")
// and the shown one has lost them ("Close Window"). An empty accelerator means that the native
// item must have none.
struct ExpectedItem {
  int id_offset;  // from the first identifier the menu took
  PredefinedKind kind;
  std::string stored_title;
  std::optional<KeyEquivalent> key_equivalent;
  std::string shown_title;
  std::optional<Accelerator> accelerator;
};

// When fixed_id is set, id_offset is not read, and the rows simply give 0.
struct ExpectedSubmenu {
  std::optional<std::string> fixed_id;
  int id_offset;
  std::string title;
  std::vector<ExpectedItem> items;
};

AboutInfo terminal_about() {
  AboutInfo about;
  about.name = "Tovrel Terminal";
  about.version = "1.0.0";
  return about;
}

// With base 40, the identifier "52" has offset 12. std::stoi throws on text that does not start
// with a number, so the fixed identifiers must not be passed in.
int offset_from(const std::string& id, int base) { return std::stoi(id) - base; }

// Identifiers follow creation order: the Window items first, then the
// application, File, Edit and View submenus, each after its own items, and
// the bar last. Shown as the model is, the native bar has every element.
TEST(DefaultMenu, FromTheModelToTheNativeBar) {
  const std::vector<ExpectedSubmenu> expected{
      {std::nullopt,
       12,
       "Tovrel Terminal",
       {
           {4, About, "About Tovrel Terminal", std::nullopt, "About Tovrel Terminal", std::nullopt},
           {5, Separator, "", std::nullopt, "", std::nullopt},
           {6, Services, "Services", std::nullopt, "Services", std::nullopt},
           {7, Separator, "", std::nullopt, "", std::nullopt},
           {8, Hide, "Hide Tovrel Terminal", key('h', command), "Hide Tovrel Terminal", same_key('h', {Command})},
           {9, HideOthers, "Hide Others", key('h', option | command), "Hide Others", same_key('h', {Alt, Command})},
           {10, Separator, "", std::nullopt, "", std::nullopt},
           {11, Quit, "Quit Tovrel Terminal", key('q', command), "Quit Tovrel Terminal", same_key('q', {Command})},
       }},
      {std::nullopt,
       14,
       "File",
       {{13, CloseWindow, "C&lose Window", key('w', command), "Close Window", same_key('w', {Command})}}},
      {std::nullopt,
       22,
       "Edit",
       {
           {15, Undo, "Undo", key('z', command), "Undo", same_key('z', {Command})},
           {16, Redo, "Redo", key('z', shift | command), "Redo", same_key('z', {Shift, Command})},
           {17, Separator, "", std::nullopt, "", std::nullopt},
           {18, Cut, "Cu&t", key('x', command), "Cut", same_key('x', {Command})},
           {19, Copy, "&Copy", key('c', command), "Copy", same_key('c', {Command})},
           {20, Paste, "&Paste", key('v', command), "Paste", same_key('v', {Command})},
           {21, SelectAll, "Select &All", key('a', command), "Select All", same_key('a', {Command})},
       }},
      {std::nullopt,
       24,
       "View",
       {{23, FullScreen, "Toggle Full Screen", key('f', control | command), "Toggle Full Screen",
         same_key('f', {Control, Command})}}},
      {"__shell_window_menu__",
       0,
       "Window",
       {
           {0, Minimize, "&Minimize", key('m', command), "Minimize", same_key('m', {Command})},
           {1, Maximize, "Zoom", std::nullopt, "Zoom", std::nullopt},
           {2, Separator, "", std::nullopt, "", std::nullopt},
           // File's Close Window already holds the binding.
           {3, CloseWindow, "C&lose Window", key('w', command), "Close Window", std::nullopt},
       }},
      {"__shell_help_menu__", 0, "Help", {}},
  };

  const AppMenu menu = build_default_menu(terminal_about());
  // Declared before the bar, whose callbacks refer to it, and so destroyed after it.
  RecordingActions actions;
  const platform::NativeMenuBar bar = to_native_menu(menu, model_as_is, actions);

  // The sizes are asserted, not just expected, because the loops below index both menus by the
  // table's positions.
  ASSERT_EQ(menu.submenus.size(), expected.size());
  ASSERT_EQ(bar.submenus.size(), expected.size());
  // Submenu 4 is Window, and its first item, Minimize, takes the first identifier of the whole
  // menu. Tests that ran earlier in the process may have moved the counter, so this base need not
  // be 0.
  const int base = std::stoi(menu.submenus[4].items[0].id);
  // The bar is numbered last: 26 identifiers are taken, with offsets 0 to 25.
  EXPECT_EQ(offset_from(menu.id, base), 25);

  for (std::size_t s = 0; s < expected.size(); ++s) {
    const auto& want = expected[s];
    const Submenu& model = menu.submenus[s];
    const NativeMenuItem& native = bar.submenus[s];
    SCOPED_TRACE(want.title);
    if (want.fixed_id) {
      EXPECT_EQ(model.id, *want.fixed_id);
    } else {
      EXPECT_EQ(offset_from(model.id, base), want.id_offset);
    }
    EXPECT_EQ(model.title, want.title);
    EXPECT_TRUE(model.enabled);
    EXPECT_EQ(native.kind, NativeMenuItem::Kind::Submenu);
    EXPECT_EQ(native.id, model.id);
    // Submenu titles here hold no marks, so one expected title serves for both the model and the
    // native form.
    EXPECT_EQ(native.title, want.title);
    ASSERT_EQ(model.items.size(), want.items.size());
    ASSERT_EQ(native.children.size(), want.items.size());

    for (std::size_t i = 0; i < want.items.size(); ++i) {
      const auto& item = want.items[i];
      const PredefinedItem& model_item = model.items[i];
      const NativeMenuItem& native_item = native.children[i];
      SCOPED_TRACE(item.shown_title + " at " + std::to_string(i));
      EXPECT_EQ(offset_from(model_item.id, base), item.id_offset);
      EXPECT_EQ(model_item.kind, item.kind);
      EXPECT_EQ(model_item.title, item.stored_title);
      EXPECT_TRUE(model_item.enabled);
      EXPECT_EQ(model_item.key_equivalent, item.key_equivalent);
      // Only the About item may carry the texts; on any other kind they would be an error.
      EXPECT_EQ(model_item.about.has_value(), item.kind == About);

      EXPECT_EQ(native_item.id, model_item.id);
      EXPECT_EQ(native_item.title, item.shown_title);
      EXPECT_EQ(native_item.accelerator, item.accelerator);
      // The kind decides the native form: a separator stays one, Services becomes a submenu with
      // nothing in it yet, and the remaining kinds must be plain actions that can be used.
      switch (item.kind) {
        case Separator: EXPECT_EQ(native_item.kind, NativeMenuItem::Kind::Separator); break;
        case Services:
          EXPECT_EQ(native_item.kind, NativeMenuItem::Kind::Submenu);
          EXPECT_TRUE(native_item.children.empty());
          break;
        default:
          EXPECT_EQ(native_item.kind, NativeMenuItem::Kind::Action);
          ASSERT_TRUE(native_item.activate);
          native_item.activate();
          ASSERT_FALSE(actions.performed.empty());
          // No two action items in a row have the same kind, so a callback that recorded nothing
          // would leave the previous item's kind here and fail the comparison.
          EXPECT_EQ(actions.performed.back(), item.kind);
      }
    }
  }
}

TEST(DefaultMenu, TheAboutItemCarriesTheAboutTextsForThePanel) {
  AboutInfo about = terminal_about();
  about.copyright = "(c) Tovrel";
  about.authors = {"Tovrel"};
  const AppMenu menu = build_default_menu(about);
  const auto& carried = menu.submenus[0].items[0].about;
  ASSERT_TRUE(carried.has_value());
  EXPECT_EQ(carried->copyright, about.copyright);
  EXPECT_EQ(carried->authors, about.authors);

  const platform::AboutPanel panel = about_panel(menu);
  EXPECT_EQ(panel.application_name, "Tovrel Terminal");
  EXPECT_EQ(panel.version, "1.0.0");
  EXPECT_EQ(panel.copyright, "(c) Tovrel");

  // This menu has a submenu but no About item, so the search runs to its end and gives an empty
  // panel.
  const platform::AboutPanel without_about = about_panel(AppMenu{"bare", {Submenu{"file", "File", true, {}}}});
  EXPECT_EQ(without_about.application_name, "");
  EXPECT_EQ(without_about.version, "");
  EXPECT_FALSE(without_about.copyright.has_value());
}

// Each name is checked twice: in the model, where its "&" characters are doubled, and in the
// native bar, where they must read as they did in the name.
TEST(DefaultMenu, TitlesNameTheApplicationSafely) {
  struct Case {
    std::optional<std::string> name;
    std::string stored_suffix;
    std::string shown_suffix;
  };
  // "Tail&" is stored as "Tail&&" and shown as "Tail&"; with a single mark the last character
  // would be dropped. Empty, blank and absent names add nothing, not even the separating space.
  const Case cases[] = {
      {"Tovrel Terminal", " Tovrel Terminal", " Tovrel Terminal"},
      {"R&D", " R&&D", " R&D"},
      {"&&", " &&&&", " &&"},
      {"Tail&", " Tail&&", " Tail&"},
      {"", "", ""},
      {" \t\n", "", ""},
      {std::nullopt, "", ""},
  };
  for (const auto& c : cases) {
    AboutInfo about;
    about.name = c.name;
    const AppMenu menu = build_default_menu(about);
    RecordingActions actions;
    const platform::NativeMenuBar bar = to_native_menu(menu, model_as_is, actions);
    struct Named {
      std::size_t index;
      std::string stored_text;
    };
    // The positions count every element of the application submenu, separators and Services
    // included, which is why Hide is at 4 and Quit at 7.
    for (const auto& [index, stored_text] : {Named{0, "About"}, Named{4, "Hide"}, Named{7, "Quit"}}) {
      SCOPED_TRACE("name \"" + c.name.value_or("(absent)") + "\", " + stored_text);
      EXPECT_EQ(menu.submenus[0].items[index].title, stored_text + c.stored_suffix);
      EXPECT_EQ(bar.submenus[0].children[index].title, stored_text + c.shown_suffix);
    }
  }
}

// Only the Window and Help submenus have fixed identifiers; every other
// element's is new, even across menus.
TEST(DefaultMenu, NoTwoElementsOfTheProcessShareAnIdentifier) {
  // The set drops repeated identifiers while elements counts every one noted, so the two differ as
  // soon as one is used twice.
  std::set<std::string> ids;
  std::size_t elements = 0;
  const auto note = [&](const std::string& id) {
    // The fixed identifiers come back in each menu and would count as repeats.
    if (id == window_menu_id || id == help_menu_id) return;
    ids.insert(id);
    ++elements;
  };
  // The second menu catches numbering that starts over for each menu, which a single one would not
  // show.
  for (int round = 0; round < 2; ++round) {
    const AppMenu menu = build_default_menu(terminal_about());
    note(menu.id);
    for (const auto& submenu : menu.submenus) {
      note(submenu.id);
      for (const auto& item : submenu.items) note(item.id);
    }
  }
  // Each menu has 21 items, 4 numbered submenus and the bar itself. Checking the count keeps the
  // comparison below from passing on menus that lack elements.
  EXPECT_EQ(elements, 2u * 26u);
  EXPECT_EQ(ids.size(), elements);
}

}  // namespace
}  // namespace tovrel::ui
