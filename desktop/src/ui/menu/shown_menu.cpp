#include "ui/menu/shown_menu.hpp"

#include <algorithm>
#include <utility>

#include "ui/menu/menu_titles.hpp"

namespace tovrel::ui {
namespace {

using platform::Accelerator;
using Kind = platform::NativeMenuItem::Kind;

ShownItem titled(Kind kind, std::string id, std::string title, bool enabled) {
  ShownItem shown;
  shown.kind = kind;
  shown.id = std::move(id);
  shown.title = std::move(title);
  shown.enabled = enabled;
  return shown;
}

ShownItem separator(std::string id) { return titled(Kind::Separator, std::move(id), {}, true); }

// Leaving items out can leave a separator at either end or next to another,
// where it sets nothing apart.
std::vector<ShownItem> without_stray_separators(std::vector<ShownItem> items) {
  std::vector<ShownItem> kept;
  for (auto& item : items) {
    const bool is_separator = item.kind == Kind::Separator;
    if (is_separator && (kept.empty() || kept.back().kind == Kind::Separator)) continue;
    kept.push_back(std::move(item));
  }
  if (!kept.empty() && kept.back().kind == Kind::Separator) kept.pop_back();
  return kept;
}

// Marked titles keep their mnemonics; the others take what is left over, in
// the order they are shown, so that no two items of one menu share a key.
void mark_missing_mnemonics(std::vector<ShownItem>& items) {
  std::string taken;
  for (const auto& item : items) {
    if (const auto key = marked_mnemonic(item.title)) taken += *key;
  }
  for (auto& item : items) {
    if (item.kind != Kind::Separator) item.title = with_free_mnemonic(item.title, taken);
  }
}

class MenuShower {
 public:
  explicit MenuShower(const MenuConventions& conventions) : conventions_(conventions) {}

  std::optional<ShownItem> submenu(const Submenu& submenu) {
    std::vector<ShownItem> children = added_to(submenu.title);
    for (const auto& item : submenu.items) {
      if (shows(conventions_, item.kind)) children.push_back(predefined(item));
    }
    children = without_stray_separators(std::move(children));
    if (children.empty() && conventions_.leaves_out_empty_submenus) return std::nullopt;
    if (conventions_.marks_every_mnemonic) mark_missing_mnemonics(children);
    ShownItem shown = titled(Kind::Submenu, submenu.id, submenu.title, submenu.enabled);
    shown.children = std::move(children);
    return shown;
  }

 private:
  std::vector<ShownItem> added_to(std::string_view submenu_title) {
    std::vector<ShownItem> items;
    for (const auto& added : conventions_.added) {
      if (added.submenu_title != submenu_title) continue;
      ShownItem action = titled(Kind::Action, next_menu_id(), std::string(added.title), true);
      action.binding = unclaimed(binding_for(conventions_, added.key_equivalent));
      action.command = added.command;
      items.push_back(std::move(action));
    }
    if (!items.empty()) items.push_back(separator(next_menu_id()));
    return items;
  }

  ShownItem predefined(const PredefinedItem& item) {
    if (item.kind == PredefinedKind::Separator) return separator(item.id);
    // The system fills the services submenu; it starts empty.
    if (item.kind == PredefinedKind::Services) {
      return titled(Kind::Submenu, item.id, title_for(conventions_, item), item.enabled);
    }
    const auto checked_when = checked_state(conventions_, item.kind);
    ShownItem action =
        titled(checked_when ? Kind::Check : Kind::Action, item.id, title_for(conventions_, item), item.enabled);
    action.checked_when = checked_when;
    action.binding = unclaimed(binding_for(conventions_, item));
    action.command = item.kind;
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
  std::vector<Accelerator> claimed_;
};

}  // namespace

std::vector<ShownItem> show_menu(const AppMenu& menu, const MenuConventions& conventions) {
  MenuShower shower(conventions);
  std::vector<ShownItem> bar;
  for (const auto& submenu : menu.submenus) {
    if (auto shown = shower.submenu(submenu)) bar.push_back(std::move(*shown));
  }
  if (conventions.marks_every_mnemonic) mark_missing_mnemonics(bar);
  return bar;
}

}  // namespace tovrel::ui
