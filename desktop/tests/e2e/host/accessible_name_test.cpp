// The name that screen readers, task switchers and sound settings give the program: the
// root of its accessible tree, read in the toolkit the host runs on, on a display of
// the test's own.
#include <atk/atk.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/desktop_test.hpp"
#include "platform/seam/platform.hpp"

namespace tovrel::e2e {
namespace {

using AccessibleNameTest = DesktopTest;

TEST_F(AccessibleNameTest, TheApplicationIsReadByItsDisplayNameAndMatchedByItsIdentifier) {
  ASSERT_EQ(setenv("DISPLAY", environment().at("DISPLAY").c_str(), 1), 0);
  platform::name_program("com.tovrel.terminal", "Tovrel Terminal");
  const auto toolkit = platform::make_platform();

  ASSERT_NE(atk_get_root(), nullptr);
  EXPECT_STREQ(atk_object_get_name(atk_get_root()), "Tovrel Terminal");
  EXPECT_STREQ(g_get_prgname(), "com.tovrel.terminal");
}

}  // namespace
}  // namespace tovrel::e2e
