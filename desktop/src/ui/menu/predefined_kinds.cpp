/*
 * Holds the fixed title and key of each predefined kind in one compile-time table and builds menu
 * items from it. Lookups index the table with the enumerator's value, which works only while rows
 * and enumeration keep the same order; a static_assert checks that.
 */
#include "ui/menu/predefined_kinds.hpp"

#include <array>
#include <cstddef>

#include "ui/menu/menu_titles.hpp"

namespace tovrel::ui {
namespace {

constexpr auto command = modifier_bits(KeyModifier::Command);
constexpr auto shift = modifier_bits(KeyModifier::Shift);
constexpr auto option = modifier_bits(KeyModifier::Option);
constexpr auto control = modifier_bits(KeyModifier::Control);

constexpr KeyEquivalent key(char character, unsigned modifiers) {
  // Combining two std::uint8_t constants with "|" promotes them to int, so the set is narrowed
  // back here. Nothing is lost, as all four bits together make 15.
  return KeyEquivalent{character, static_cast<std::uint8_t>(modifiers)};
}

// A new kind needs its row at the position of its enumerator. The trailing true marks the titles
// that take the application's name.
constexpr std::array kinds{
    KindTraits{PredefinedKind::Separator, "", std::nullopt},
    KindTraits{PredefinedKind::Copy, "&Copy", key('c', command)},
    KindTraits{PredefinedKind::Cut, "Cu&t", key('x', command)},
    KindTraits{PredefinedKind::Paste, "&Paste", key('v', command)},
    KindTraits{PredefinedKind::SelectAll, "Select &All", key('a', command)},
    KindTraits{PredefinedKind::Undo, "Undo", key('z', command)},
    KindTraits{PredefinedKind::Redo, "Redo", key('z', shift | command)},
    KindTraits{PredefinedKind::Minimize, "&Minimize", key('m', command)},
    KindTraits{PredefinedKind::Maximize, "Zoom", std::nullopt},
    KindTraits{PredefinedKind::FullScreen, "Toggle Full Screen", key('f', control | command)},
    KindTraits{PredefinedKind::Hide, "Hide", key('h', command), true},
    KindTraits{PredefinedKind::HideOthers, "Hide Others", key('h', option | command)},
    KindTraits{PredefinedKind::CloseWindow, "C&lose Window", key('w', command)},
    KindTraits{PredefinedKind::Quit, "Quit", key('q', command), true},
    KindTraits{PredefinedKind::About, "About", std::nullopt, true},
    KindTraits{PredefinedKind::Services, "Services", std::nullopt},
};

constexpr bool rows_follow_enumeration() {
  for (std::size_t row = 0; row < kinds.size(); ++row) {
    // Redo, for example, has the value 6 and must stand in row 6, counted from 0.
    if (static_cast<std::size_t>(kinds[row].kind) != row) return false;
  }
  return true;
}
static_assert(rows_follow_enumeration(), "kind_traits indexes the table by kind");

}  // namespace

// The table has static storage, so spans and references into it stay valid for the whole program.
std::span<const KindTraits> predefined_kinds() { return kinds; }

const KindTraits& kind_traits(PredefinedKind kind) { return kinds[static_cast<std::size_t>(kind)]; }

// The item starts enabled and without About texts, even for the About kind; the caller has to add
// those.
PredefinedItem make_predefined_item(PredefinedKind kind, const std::optional<std::string>& application_name) {
  const auto& traits = kind_traits(kind);
  PredefinedItem item;
  item.id = next_menu_id();
  item.kind = kind;
  // Only the titles that name the application go through the helper; without a usable name it
  // gives back the stored text, such as "Hide".
  item.title = traits.names_application ? title_with_application_name(traits.stored_text, application_name)
                                        : std::string(traits.stored_text);
  item.key_equivalent = traits.key_equivalent;
  return item;
}

}  // namespace tovrel::ui
