/*
 * Keeps shared, read-only menus under two separate locks and switches the application to a new
 * one. The menu is registered first, installed next and recorded as current last, so current()
 * does not return it before its native form is in place.
 */
#include "ui/menu/menu_registry.hpp"

#include <utility>

namespace tovrel::ui {

void MenuRegistry::add(std::shared_ptr<const AppMenu> menu) {
  const std::lock_guard lock(menus_lock_);
  // The map gets its own copy of the identifier, which stays valid when a later menu with the same
  // one replaces the value. menu must not be null.
  auto id = menu->id;
  menus_.insert_or_assign(std::move(id), std::move(menu));
}

std::shared_ptr<const AppMenu> MenuRegistry::find(std::string_view id) const {
  const std::lock_guard lock(menus_lock_);
  const auto found = menus_.find(id);
  return found == menus_.end() ? nullptr : found->second;
}

void MenuRegistry::set_current(std::shared_ptr<const AppMenu> menu) {
  const std::lock_guard lock(current_lock_);
  current_ = std::move(menu);
}

std::shared_ptr<const AppMenu> MenuRegistry::current() const {
  const std::lock_guard lock(current_lock_);
  return current_;
}

std::shared_ptr<const AppMenu> install_application_menu(AppMenu menu, MenuRegistry& registry,
                                                        platform::Platform& platform,
                                                        const MenuConventions& conventions, MenuActions& actions) {
  auto shared = std::make_shared<const AppMenu>(std::move(menu));
  // Each call takes and releases its own lock, so none is held while the
  // toolkit builds the native menu.
  registry.add(shared);
  // Capturing by reference works because the call waits until the menu is installed.
  platform::run_on_main_thread(platform, [&] { platform.install_menu(to_native_menu(*shared, conventions, actions)); });
  registry.set_current(shared);
  return shared;
}

}  // namespace tovrel::ui
