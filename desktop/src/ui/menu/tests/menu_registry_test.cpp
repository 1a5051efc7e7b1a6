/*
 * Covers the menu registry and the installation of the application menu through it. The registry
 * is first tested alone, then install_application_menu is run against a fake platform, once from
 * the main thread and once from a second thread while the main thread turns the loop. The
 * conventions used here keep the model unchanged, so all six submenus, Help included, are
 * expected.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ui/lifecycle/tests/fake_platform.hpp"
#include "ui/menu/default_menu.hpp"
#include "ui/menu/menu_registry.hpp"
#include "ui/menu/tests/model_conventions.hpp"

namespace tovrel::ui {
namespace {

struct NoActions : MenuActions {
  void perform(PredefinedKind) override {}
  void perform(AddedCommand) override {}
};

AppMenu named_menu(std::string id) { return AppMenu{std::move(id), {}}; }

TEST(MenuRegistry, KeepsMenusByIdentifierAndTheCurrentOneApart) {
  MenuRegistry registry;
  const auto first = std::make_shared<const AppMenu>(named_menu("first"));
  const auto second = std::make_shared<const AppMenu>(named_menu("second"));
  registry.add(first);
  registry.add(second);
  registry.set_current(second);

  // Pointers are compared, so the registry must hand back the very object that was added, not an
  // equal copy.
  EXPECT_EQ(registry.find("first"), first);
  EXPECT_EQ(registry.find("second"), second);
  EXPECT_EQ(registry.find("third"), nullptr);
  EXPECT_EQ(registry.current(), second);
}

// Installing enters the menu in the registry, hands its native form to the
// platform on the main thread and makes it current, whichever thread asks.
TEST(MenuRegistry, InstallingTheApplicationMenu) {
  for (const bool from_main_thread : {true, false}) {
    SCOPED_TRACE(from_main_thread ? "from the main thread" : "from another thread");
    testing::FakePlatform platform;
    MenuRegistry registry;
    NoActions actions;
    AboutInfo about;
    about.name = "Tovrel Terminal";
    AppMenu menu = build_default_menu(about);
    // Copied now because the menu is moved into the install call below.
    const std::string id = menu.id;

    std::shared_ptr<const AppMenu> installed;
    if (from_main_thread) {
      installed = install_application_menu(std::move(menu), registry, platform, testing::model_as_is, actions);
    } else {
      std::thread other([&] {
        installed = install_application_menu(std::move(menu), registry, platform, testing::model_as_is, actions);
        // Posted only after the install call has returned, so the loop is not told to stop while
        // the menu still has to be installed on the main thread.
        platform.post([&] { platform.stop_loop(); });
      });
      platform.run_loop({});
      // Joining before the checks also makes the other thread's write to installed visible here.
      other.join();
      EXPECT_FALSE(platform.gave_up_waiting());
    }

    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->id, id);
    EXPECT_EQ(registry.find(id), installed);
    EXPECT_EQ(registry.current(), installed);
    ASSERT_TRUE(platform.installed_menu.has_value());
    EXPECT_TRUE(platform.menu_installed_on_main_thread);
    ASSERT_EQ(platform.installed_menu->submenus.size(), 6u);
    EXPECT_EQ(platform.installed_menu->submenus[0].title, "Tovrel Terminal");
    EXPECT_EQ(platform.installed_menu->submenus[5].title, "Help");
  }
}

}  // namespace
}  // namespace tovrel::ui
