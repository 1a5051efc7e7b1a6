// The program as its Debian package installs it, started as its desktop entry says,
// so the desktop can tell that the window belongs to that entry. It is the shipped
// program, whose remote address is the production one; it runs without a network, so
// that it talks to nothing outside the machine and shows its load error instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "harness/desktop_test.hpp"

namespace tovrel::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* window_title = "Tovrel Terminal";
// A network namespace of its own with only a loopback interface, made by an
// unprivileged user through a user namespace of its own.
constexpr const char* without_network = "/usr/bin/unshare";
const std::vector<std::string> without_network_options = {"--net", "--map-root-user", "--"};

// The keys of a desktop entry's main group.
std::map<std::string, std::string> desktop_entry_keys(const fs::path& file) {
  std::ifstream entry(file);
  std::map<std::string, std::string> keys;
  for (std::string line; std::getline(entry, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) keys.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return keys;
}

class PackagedProgramTest : public DesktopTest {};

TEST_F(PackagedProgramTest, ShowsAWindowOfTheClassAndIconsItsDesktopEntryPromises) {
  const fs::path root = E2E_PACKAGE_ROOT;
  std::vector<fs::path> entries;
  for (const auto& file : fs::directory_iterator(root / "usr/share/applications")) entries.push_back(file.path());
  ASSERT_EQ(entries.size(), 1u) << "the package holds one desktop entry";
  const auto keys = desktop_entry_keys(entries.front());
  ASSERT_TRUE(keys.contains("Exec") && keys.contains("StartupWMClass") && keys.contains("Icon"));
  // The desktop finds the entry, the icon and the running window by one name.
  const std::string identifier = entries.front().stem().string();
  EXPECT_EQ(keys.at("StartupWMClass"), identifier);
  EXPECT_TRUE(fs::exists(root / "usr/share/icons/hicolor/256x256/apps" / (keys.at("Icon") + ".png")));

  auto arguments = without_network_options;
  arguments.push_back((root / "usr/bin" / keys.at("Exec")).string());
  auto* program = launch(without_network, arguments);
  ASSERT_NE(program, nullptr);
  const auto window = wait_for_window_of(*program);
  ASSERT_TRUE(window) << "the packaged program shows no window";
  EXPECT_EQ(x11().title(*window), window_title);
  EXPECT_EQ(x11().window_class(*window), (WindowClass{identifier, identifier}));
  EXPECT_GE(x11().icon_sizes(*window).size(), 3u) << "the window offers its icon in few sizes";

  ASSERT_TRUE(x11().request_close(*window));
  EXPECT_EQ(program->wait_for_exit(default_timeout), ExitStatus::exited(0));
}

}  // namespace
}  // namespace tovrel::e2e
