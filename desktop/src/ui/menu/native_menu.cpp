#include "ui/menu/native_menu.hpp"

#include <algorithm>
#include <vector>

#include "ui/menu/linux_bindings.hpp"
#include "ui/menu/menu_titles.hpp"

namespace tovrel::ui {
namespace {

using platform::Accelerator;
using platform::NativeMenuItem;

class NativeMenuBuilder {
 public:
  explicit NativeMenuBuilder(MenuActions& actions) : actions_(actions) {}

  NativeMenuItem submenu(const Submenu& submenu) {
    NativeMenuItem native = titled(NativeMenuItem::Kind::Submenu, submenu.id, submenu.title, submenu.enabled);
    for (const auto& item : submenu.items) native.children.push_back(predefined(item));
    return native;
  }

 private:
  NativeMenuItem predefined(const PredefinedItem& item) {
    if (item.kind == PredefinedKind::Separator) {
      NativeMenuItem separator;
      separator.kind = NativeMenuItem::Kind::Separator;
      separator.id = item.id;
      return separator;
    }
    // The system fills the services submenu; it starts empty.
    if (item.kind == PredefinedKind::Services) {
      return titled(NativeMenuItem::Kind::Submenu, item.id, item.title, item.enabled);
    }
    NativeMenuItem action = titled(NativeMenuItem::Kind::Action, item.id, item.title, item.enabled);
    action.accelerator = unclaimed(linux_binding(item));
    action.activate = [&actions = actions_, kind = item.kind] { actions.perform(kind); };
    return action;
  }

  // Close Window stands in two submenus with the same binding, and a binding
  // can trigger only one item: the first one in the bar keeps it.
  std::optional<Accelerator> unclaimed(std::optional<Accelerator> binding) {
    if (!binding) return std::nullopt;
    if (std::find(claimed_.begin(), claimed_.end(), *binding) != claimed_.end()) return std::nullopt;
    claimed_.push_back(*binding);
    return binding;
  }

  static NativeMenuItem titled(NativeMenuItem::Kind kind, const std::string& id, const std::string& title,
                               bool enabled) {
    NativeMenuItem native;
    native.kind = kind;
    native.id = id;
    native.title = strip_mnemonics(title);
    native.enabled = enabled;
    return native;
  }

  MenuActions& actions_;
  std::vector<Accelerator> claimed_;
};

}  // namespace

platform::NativeMenuBar to_native_menu(const AppMenu& menu, MenuActions& actions) {
  NativeMenuBuilder builder(actions);
  platform::NativeMenuBar bar;
  for (const auto& submenu : menu.submenus) bar.submenus.push_back(builder.submenu(submenu));
  return bar;
}

platform::AboutPanel about_panel(const AppMenu& menu) {
  for (const auto& submenu : menu.submenus) {
    for (const auto& item : submenu.items) {
      if (item.kind != PredefinedKind::About || !item.about) continue;
      return platform::AboutPanel{
          .application_name = item.about->name.value_or(""),
          .version = item.about->version.value_or(""),
          .copyright = item.about->copyright,
          .icon_sizes = {},
      };
    }
  }
  return {};
}

}  // namespace tovrel::ui
