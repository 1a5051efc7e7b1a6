#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/seam/platform.hpp"
#include "ui/menu/menu_model.hpp"
#include "ui/menu/native_menu.hpp"

namespace tovrel::ui {

// The menus the shell knows by identifier, and the one that is the
// application's menu now. Thread-safe; each has its own lock.
class MenuRegistry {
 public:
  void add(std::shared_ptr<const AppMenu> menu);
  std::shared_ptr<const AppMenu> find(std::string_view id) const;
  void set_current(std::shared_ptr<const AppMenu> menu);
  std::shared_ptr<const AppMenu> current() const;

 private:
  mutable std::mutex menus_lock_;
  std::map<std::string, std::shared_ptr<const AppMenu>, std::less<>> menus_;
  mutable std::mutex current_lock_;
  std::shared_ptr<const AppMenu> current_;
};

// Makes menu the application's menu: enters it in the registry, installs its
// native form as conventions show it on the main thread (waiting there when
// called from another thread) and records it as current.
std::shared_ptr<const AppMenu> install_application_menu(AppMenu menu, MenuRegistry& registry,
                                                        platform::Platform& platform,
                                                        const MenuConventions& conventions, MenuActions& actions);

}  // namespace tovrel::ui
