#include "ui/menu/native_menu.hpp"

#include <algorithm>
#include <vector>

#include "ui/menu/menu_titles.hpp"

namespace tovrel::ui {
namespace {

using platform::Accelerator;
using platform::NativeMenuItem;

NativeMenuItem titled(NativeMenuItem::Kind kind, std::string id, std::string_view title, bool enabled) {
  NativeMenuItem native;
  native.kind = kind;
  native.id = std::move(id);
  native.title = strip_mnemonics(title);
  native.enabled = enabled;
  return native;
}

NativeMenuItem separator(std::string id) {
  NativeMenuItem native;
  native.kind = NativeMenuItem::Kind::Separator;
  native.id = std::move(id);
  return native;
}

// Leaving items out can leave a separator at either end or next to another,
// where it sets nothing apart.
std::vector<NativeMenuItem> without_stray_separators(std::vector<NativeMenuItem> items) {
  std::vector<NativeMenuItem> kept;
  for (auto& item : items) {
    const bool is_separator = item.kind == NativeMenuItem::Kind::Separator;
    if (is_separator && (kept.empty() || kept.back().kind == NativeMenuItem::Kind::Separator)) continue;
    kept.push_back(std::move(item));
  }
  if (!kept.empty() && kept.back().kind == NativeMenuItem::Kind::Separator) kept.pop_back();
  return kept;
}

class NativeMenuBuilder {
 public:
  NativeMenuBuilder(const MenuConventions& conventions, MenuActions& actions)
      : conventions_(conventions), actions_(actions) {}

  std::optional<NativeMenuItem> submenu(const Submenu& submenu) {
    std::vector<NativeMenuItem> children = added_to(submenu.title);
    for (const auto& item : submenu.items) {
      if (shows(conventions_, item.kind)) children.push_back(predefined(item));
    }
    children = without_stray_separators(std::move(children));
    if (children.empty() && conventions_.leaves_out_empty_submenus) return std::nullopt;
    NativeMenuItem native = titled(NativeMenuItem::Kind::Submenu, submenu.id, submenu.title, submenu.enabled);
    native.children = std::move(children);
    return native;
  }

 private:
  std::vector<NativeMenuItem> added_to(std::string_view submenu_title) {
    std::vector<NativeMenuItem> items;
    for (const auto& added : conventions_.added) {
      if (added.submenu_title != submenu_title) continue;
      NativeMenuItem action = titled(NativeMenuItem::Kind::Action, next_menu_id(), added.title, true);
      action.accelerator = unclaimed(binding_for(conventions_, added.key_equivalent));
      action.activate = [&actions = actions_, command = added.command] { actions.perform(command); };
      items.push_back(std::move(action));
    }
    if (!items.empty()) items.push_back(separator(next_menu_id()));
    return items;
  }

  NativeMenuItem predefined(const PredefinedItem& item) {
    if (item.kind == PredefinedKind::Separator) return separator(item.id);
    // The system fills the services submenu; it starts empty.
    if (item.kind == PredefinedKind::Services) {
      return titled(NativeMenuItem::Kind::Submenu, item.id, title_for(conventions_, item), item.enabled);
    }
    NativeMenuItem action = titled(NativeMenuItem::Kind::Action, item.id, title_for(conventions_, item), item.enabled);
    action.accelerator = unclaimed(binding_for(conventions_, item));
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

  const MenuConventions& conventions_;
  MenuActions& actions_;
  std::vector<Accelerator> claimed_;
};

}  // namespace

platform::NativeMenuBar to_native_menu(const AppMenu& menu, const MenuConventions& conventions, MenuActions& actions) {
  NativeMenuBuilder builder(conventions, actions);
  platform::NativeMenuBar bar;
  for (const auto& submenu : menu.submenus) {
    if (auto native = builder.submenu(submenu)) bar.submenus.push_back(std::move(*native));
  }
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
