/*
 * Makes a uniquely named temporary directory, fills it from one table of subdirectories and
 * deletes the whole tree when its owner goes. The same table drives both creation and the exported
 * environment, so a new entry takes effect in both. An empty root path marks an object that owns
 * nothing, which is how moves hand over the duty to delete.
 */
#include "hermetic_home.hpp"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace tovrel::e2e {
namespace {

struct Directory {
  const char* variable;  // nullptr: not exported
  const char* name;
  std::filesystem::perms permissions;
};

constexpr auto owner_only = std::filesystem::perms::owner_all;
constexpr auto usual = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                       std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                       std::filesystem::perms::others_exec;

// The runtime directory must be 0700: its users (the web engine's sandbox, D-Bus)
// refuse one that others can enter.
constexpr Directory directories[] = {
    {"HOME", "home", usual},
    {"XDG_DATA_HOME", "data", usual},
    {"XDG_CONFIG_HOME", "config", usual},
    {"XDG_CACHE_HOME", "cache", usual},
    {"XDG_RUNTIME_DIR", "run", owner_only},
    {nullptr, "logs", usual},
};

}  // namespace

Expected<HermeticHome> HermeticHome::create() {
  std::error_code error;
  auto temp = std::filesystem::temp_directory_path(error);
  if (error) return Failure{"no temporary directory: " + error.message()};
  std::string pattern = (temp / "tovrel-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return Failure{"cannot create " + pattern};

  // Owned from here on, so a failure in the loop removes what was already made.
  HermeticHome home{std::filesystem::path(pattern)};
  for (const auto& directory : directories) {
    auto path = home.root_ / directory.name;
    std::filesystem::create_directory(path, error);
    // Set explicitly, because the mode given at creation is narrowed by the process's umask.
    if (!error) std::filesystem::permissions(path, directory.permissions, error);
    if (error) return Failure{"cannot prepare " + path.string() + ": " + error.message()};
  }
  return home;
}

// Exchanging leaves the source's root empty, so its destructor doesn't delete the directory now
// owned here.
HermeticHome::HermeticHome(HermeticHome&& other) noexcept : root_(std::exchange(other.root_, {})) {}

HermeticHome& HermeticHome::operator=(HermeticHome&& other) noexcept {
  if (this != &other) {
    // The old tree goes before its path is overwritten; without the self check, this would delete
    // the very home being kept.
    remove();
    root_ = std::exchange(other.root_, {});
  }
  return *this;
}

HermeticHome::~HermeticHome() { remove(); }

void HermeticHome::remove() {
  if (root_.empty()) return;
  // Runs from the destructor, so errors are dropped rather than thrown.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
  root_.clear();
}

Environment HermeticHome::environment() const {
  Environment environment;
  for (const auto& directory : directories) {
    if (directory.variable != nullptr) environment[directory.variable] = (root_ / directory.name).string();
  }
  return environment;
}

}  // namespace tovrel::e2e
