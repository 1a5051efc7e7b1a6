#pragma once

#include <filesystem>

#include "child_process.hpp"
#include "expected.hpp"

namespace tovrel::e2e {

// A fresh temporary directory holding a home, the XDG data, config, cache and runtime
// directories, and a place for process logs; removed with everything in it at the end.
// Every test gets its own, so website data, settings and sockets never cross tests.
class HermeticHome {
 public:
  static Expected<HermeticHome> create();

  HermeticHome(HermeticHome&& other) noexcept;
  HermeticHome& operator=(HermeticHome&& other) noexcept;
  HermeticHome(const HermeticHome&) = delete;
  HermeticHome& operator=(const HermeticHome&) = delete;
  ~HermeticHome();

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path logs() const { return root_ / "logs"; }
  // HOME and the four XDG directories, pointing into this home.
  Environment environment() const;

 private:
  explicit HermeticHome(std::filesystem::path root) : root_(std::move(root)) {}
  void remove();

  std::filesystem::path root_;
};

}  // namespace tovrel::e2e
