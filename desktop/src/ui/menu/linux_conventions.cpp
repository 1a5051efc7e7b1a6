#include "ui/menu/linux_conventions.hpp"

#include <array>

namespace tovrel::ui {
namespace {

using platform::Modifier;
using platform::modifier_bits;

constexpr std::uint8_t ctrl_shift = modifier_bits(Modifier::Control) | modifier_bits(Modifier::Shift);

constexpr std::array modifiers{
    ModifierRule{KeyModifier::Command, ctrl_shift},
    ModifierRule{KeyModifier::Control, ctrl_shift},
    ModifierRule{KeyModifier::Shift, modifier_bits(Modifier::Shift)},
    ModifierRule{KeyModifier::Option, modifier_bits(Modifier::Alt)},
};

constexpr std::array rebound{
    // Shift-Command-Z maps to Ctrl+Shift+Z, which Undo already holds. The
    // nearest free binding is the Command form of the usual Linux Ctrl+Y.
    KindBinding{PredefinedKind::Redo, platform::Accelerator{'y', ctrl_shift}},
    // Linux windows toggle full screen with F11; Control-Command-F has no
    // counterpart there.
    KindBinding{PredefinedKind::FullScreen, platform::Accelerator{platform::FunctionKey{11}, 0}},
};

// The system fills no services menu, and there is no other application's
// window to hide: each would open an empty menu or do nothing.
constexpr std::array left_out{PredefinedKind::Services, PredefinedKind::HideOthers};

// "Zoom" is the Mac's word; Linux window menus say "Maximize". Full screen
// is a state that the item shows with a check mark, so its title names the
// state rather than a toggle.
constexpr std::array retitled{
    KindTitle{PredefinedKind::Maximize, "Maximize"},
    KindTitle{PredefinedKind::FullScreen, "&Full Screen"},
};

constexpr std::array checked{KindCheck{PredefinedKind::FullScreen, platform::WindowState::FullScreen}};

// Ctrl+R and F5 stay the page's, as every plain or function key the page may
// want; the reload takes the Command form of the browser's Command-R.
constexpr std::array added{
    AddedItem{"View", "&Reload", KeyEquivalent{'r', modifier_bits(KeyModifier::Command)}, AddedCommand::Reload},
};

// The menu bar is reached from the keyboard by tapping Alt, not by F10 or
// Alt and a letter, which the page keeps; once it is open, every item can
// be picked by a letter.
constexpr MenuConventions linux_conventions{
    .modifiers = modifiers,
    .rebound = rebound,
    .left_out = left_out,
    .retitled = retitled,
    .checked = checked,
    .added = added,
    .leaves_out_empty_submenus = true,
    .marks_every_mnemonic = true,
    .menu_bar_in_each_window = true,
};

}  // namespace

const MenuConventions& linux_menu_conventions() { return linux_conventions; }

}  // namespace tovrel::ui
