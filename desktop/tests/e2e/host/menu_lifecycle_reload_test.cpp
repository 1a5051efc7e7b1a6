// Reloading the app from the View menu or its keys, which a user needs when the app
// misbehaves and which must not cost them the window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "harness/lifecycle_log.hpp"
#include "pages/menu_pages.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

struct ReloadCase {
  const char* name;
  UserAction action;
};

const ReloadCase reload_cases[] = {
    {"ReloadKeys", {.keys = "ctrl+shift+r"}},
    {"ReloadItemOfTheViewMenu", {.menu_item = MenuItemPosition{3, 0}}},
};

// Test names and failure messages show a case by its name.
void PrintTo(const ReloadCase& reload, std::ostream* out) { *out << reload.name; }

class ReloadTest : public HostTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, LoadsThePageAgainInTheSameWindow) {
  auto loaded = start_host(E2E_HOST, html_page(embedded::e2e_menu_keys_page()), "loaded");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->at("loads"), 1);

  ASSERT_TRUE(perform(GetParam().action));
  // The page counts its loads in the tab's session storage, which a reload keeps.
  auto reloaded = expect_report("loaded");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->at("loads"), 2);
  EXPECT_TRUE(host().running());
  EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
  EXPECT_EQ(lifecycle_events(host().captured_stderr()), std::vector<std::string>{"ready"});
}

INSTANTIATE_TEST_SUITE_P(MenuAndKeys, ReloadTest, ::testing::ValuesIn(reload_cases), CaseName());

}  // namespace
}  // namespace tovrel::e2e
