/*
 * Replaces the compiled-in asset table in the content tests and converts between text and bytes.
 * Each get notes its key, hit or miss, before it searches, and lookups() hands back a copy of that
 * record. The entries do not change after construction, so the mutex guards only the record when
 * several threads ask at once.
 */
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "context/assets.hpp"

namespace tovrel::content::testing {

inline std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

inline std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// An asset table in plain bytes that remembers which keys were asked for.
class FakeAssets final : public context::Assets {
 public:
  explicit FakeAssets(std::map<std::string, std::string, std::less<>> entries) : entries_(std::move(entries)) {}

  void setup() override {}

  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const override {
    {
      const std::lock_guard lock(mutex_);
      lookups_.emplace_back(key);
    }
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return bytes_of(found->second);
  }

  // Stored as they are; a real table stores them compressed.
  std::vector<std::pair<std::string, std::span<const std::uint8_t>>> list() const override {
    std::vector<std::pair<std::string, std::span<const std::uint8_t>>> assets;
    for (const auto& [key, content] : entries_) {
      // The spans point into entries_, so they are valid only while this table lives.
      assets.emplace_back(key, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    }
    return assets;
  }
  // The content protocol never reads policy hashes.
  std::vector<context::CspHash> csp_hashes(std::string_view) const override { return {}; }

  std::vector<std::string> lookups() const {
    const std::lock_guard lock(mutex_);
    return lookups_;
  }

 private:
  // std::less<> lets find take a string_view without building a std::string for each lookup.
  std::map<std::string, std::string, std::less<>> entries_;
  // The mutex and the record are mutable because get is const and still has to write down its key.
  mutable std::mutex mutex_;
  mutable std::vector<std::string> lookups_;
};

}  // namespace tovrel::content::testing
