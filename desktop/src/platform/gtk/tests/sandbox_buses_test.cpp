#include "platform/gtk/sandbox_buses.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tovrel::platform::gtk {
namespace {

struct AddressCase {
  const char* address;
  std::optional<std::string> path;
  const char* why;
};

TEST(SandboxBusesTest, FindsTheSocketPathOfTheFirstEntryOnly) {
  const AddressCase cases[] = {
      {"unix:path=/run/user/1000/bus", "/run/user/1000/bus", "a session bus as a login manager names it"},
      {"unix:path=/tmp/r/at-spi/bus_0,guid=1d46f8af", "/tmp/r/at-spi/bus_0", "an accessibility bus with its guid"},
      {"unix:guid=1d46f8af,path=/tmp/bus", "/tmp/bus", "keys in any order"},
      {"unix:path=/tmp/a%20b/bus", "/tmp/a b/bus", "escapes undone"},
      {"unix:abstract=/tmp/dbus-x", std::nullopt, "an abstract socket has no folder"},
      {"tcp:host=127.0.0.1,port=4000", std::nullopt, "no socket file"},
      {"disabled:", std::nullopt, "no bus at all"},
      {"", std::nullopt, "nothing named"},
      {"unix:abstract=x;unix:path=/tmp/bus", std::nullopt, "only the first entry is tried first"},
      {"unix:path=/tmp/bus;tcp:host=h", "/tmp/bus", "later entries do not matter"},
  };
  for (const auto& c : cases) EXPECT_EQ(unix_socket_path(c.address), c.path) << c.why << ": " << c.address;
}

TEST(SandboxBusesTest, OnlyAMissingFolderCountsAsGone) {
  const auto folder = std::filesystem::temp_directory_path() / ("tovrel-sandbox-buses-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string here = folder.string();
  EXPECT_FALSE(names_a_gone_folder("unix:path=" + here + "/bus")) << "a folder without its socket stays";
  EXPECT_FALSE(names_a_gone_folder("unix:abstract=gone")) << "nothing to bind";
  EXPECT_FALSE(names_a_gone_folder("disabled:"));
  EXPECT_TRUE(names_a_gone_folder("unix:path=" + here + "/at-spi/bus_0,guid=0"));
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(names_a_gone_folder("unix:path=" + here + "/bus")) << "the folder was removed";
}

}  // namespace
}  // namespace tovrel::platform::gtk
