/*
 * Checks how key equivalents of the menu model turn into Linux accelerators. The first test feeds
 * hand-made modifier combinations to linux_accelerator; the second runs the predefined kinds
 * through linux_binding and compares the results with one another. Both work on the raw modifier
 * bits held in the three constants, so a binding is judged by which bits are set, not by how it is
 * displayed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu/linux_bindings.hpp"
#include "ui/menu/predefined_kinds.hpp"

namespace tovrel::ui {
namespace {

using platform::Accelerator;
using platform::Modifier;

constexpr auto ctrl = static_cast<unsigned>(Modifier::Control);
constexpr auto shift = static_cast<unsigned>(Modifier::Shift);
constexpr auto alt = static_cast<unsigned>(Modifier::Alt);

TEST(LinuxBindings, CommandBecomesCtrlShiftAndNoKeyBecomesAPlainCtrlKey) {
  struct Case {
    std::string name;
    KeyModifier modifiers[2];
    unsigned expected;
  };
  // Fills the unused slot of a case with fewer than two modifiers; being zero, it should add no
  // bit when the two slots are combined.
  const auto none = static_cast<KeyModifier>(0);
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
    // The cast is needed because the bitwise or yields an int, which braces would refuse to
    // narrow.
    const KeyEquivalent key{'k', static_cast<std::uint8_t>(modifier_bits(c.modifiers[0]) | modifier_bits(c.modifiers[1]))};
    EXPECT_EQ(linux_accelerator(key), (Accelerator{"k", static_cast<std::uint8_t>(c.expected)})) << c.name;
  }
}

// Every kind at once, as if all stood in one menu: a shared binding would
// reach only one of its items, and a plain Ctrl key would be taken from the page.
TEST(LinuxBindings, NoTwoKindsShareABindingAndNoneTakesAPlainCtrlKey) {
  struct Bound {
    PredefinedKind kind;
    Accelerator accelerator;
  };
  std::vector<Bound> bound;
  for (const auto& traits : predefined_kinds()) {
    const auto binding = linux_binding(make_predefined_item(traits.kind, "Tovrel Terminal"));
    // A kind has a Linux binding exactly when the model gives it a key equivalent; neither side
    // may have one alone.
    EXPECT_EQ(binding.has_value(), traits.key_equivalent.has_value()) << traits.stored_text;
    if (!binding) continue;
    // Ctrl counts as plain only without Shift and Alt, so Ctrl+Alt with a letter would pass.
    const bool plain_ctrl = (binding->modifiers & ctrl) != 0 && (binding->modifiers & (shift | alt)) == 0;
    EXPECT_FALSE(plain_ctrl) << traits.stored_text;
    for (const auto& earlier : bound) {
      EXPECT_NE(earlier.accelerator, *binding) << traits.stored_text << " and kind "
                                               << static_cast<int>(earlier.kind);
    }
    bound.push_back({traits.kind, *binding});
  }
  EXPECT_FALSE(bound.empty());
}

}  // namespace
}  // namespace tovrel::ui
