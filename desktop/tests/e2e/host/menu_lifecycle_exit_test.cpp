// The ways a user ends the host from its menu and their keys: quitting, which takes the
// application's terminate road, and closing the window, which takes the close road.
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

using Trace = std::vector<std::string>;

// Quitting delivers the exit event and cleans up, with no close request, no destroyed
// window and no exit request on the way.
const Trace quit_trace{"ready", "exit", "cleanup"};
// The last window's end asks for an exit with no code of its own, and nothing holds it.
const Trace close_trace{"ready", "close-requested", "destroyed", "exit-requested", "exit", "cleanup"};

struct EndingCase {
  const char* name;
  UserAction action;
  const Trace* trace;
};

const EndingCase ending_cases[] = {
    {"QuitKeys", {.keys = "ctrl+shift+q"}, &quit_trace},
    {"QuitItemOfTheApplicationMenu", {.menu_item = MenuItemPosition{0, 2}}, &quit_trace},
    {"CloseWindowKeys", {.keys = "ctrl+shift+w"}, &close_trace},
    {"CloseWindowItemOfTheFileMenu", {.menu_item = MenuItemPosition{1, 0}}, &close_trace},
    // The Window menu's item carries no key, since the File menu's has it.
    {"CloseWindowItemOfTheWindowMenu", {.menu_item = MenuItemPosition{4, 2}}, &close_trace},
};

// Test names and failure messages show a case by its name.
void PrintTo(const EndingCase& ending, std::ostream* out) { *out << ending.name; }

class EndingTheHost : public HostTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTheHost, EndsTheProcessWithStatusZeroThroughItsOwnRoad) {
  ASSERT_TRUE(start_host(E2E_HOST, html_page(embedded::e2e_menu_keys_page()), "loaded"));

  ASSERT_TRUE(perform(GetParam().action));
  ASSERT_EQ(host().wait_for_exit(default_timeout), ExitStatus::exited(0));
  EXPECT_EQ(lifecycle_events(host().captured_stderr()), *GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(MenuAndKeys, EndingTheHost, ::testing::ValuesIn(ending_cases), CaseName());

}  // namespace
}  // namespace tovrel::e2e
