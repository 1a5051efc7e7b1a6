/*
 * Creates two homes side by side, looks closely at one of them, and checks that its whole tree
 * disappears with the object.
 */
#include "harness/hermetic_home.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tovrel::e2e {
namespace {

namespace fs = std::filesystem;

TEST(HermeticHome, ProvidesFreshPrivateDirectoriesAndRemovesThem) {
  // Kept outside the block, so the path can still be looked up once the home is destroyed.
  fs::path root;
  {
    auto home = HermeticHome::create();
    ASSERT_TRUE(home) << home.error();
    auto other = HermeticHome::create();
    ASSERT_TRUE(other) << other.error();
    root = home->root();
    EXPECT_NE(root, other->root());

    auto environment = home->environment();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      // Asked first, because the square brackets below would add a missing variable with an empty
      // value.
      ASSERT_TRUE(environment.contains(name)) << name;
      fs::path directory = environment[name];
      EXPECT_EQ(directory.parent_path(), root) << name;
      EXPECT_TRUE(fs::is_directory(directory)) << name;
      EXPECT_TRUE(fs::is_empty(directory)) << name;
    }
    // Exactly mode 0700, as the XDG rules demand of a runtime directory.
    EXPECT_EQ(fs::status(environment["XDG_RUNTIME_DIR"]).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_directory(home->logs()));

    // Whatever a program left behind goes too.
    std::ofstream(fs::path(environment["HOME"]) / "left-behind") << "data";
  }
  EXPECT_FALSE(fs::exists(root));
}

}  // namespace
}  // namespace tovrel::e2e
