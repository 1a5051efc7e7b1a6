#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrel::context {

// A hash to add to a content security policy directive.
struct CspHash {
  enum class Kind { Script, Style };
  Kind kind = Kind::Script;
  std::string hash;
  bool operator==(const CspHash&) const = default;
};

// The built-in content as the window shell and the local content protocol see it.
class Assets {
 public:
  virtual ~Assets() = default;
  // Called once by the shell during setup.
  virtual void setup() = 0;
  // The decompressed bytes of the asset with exactly this key, or nothing.
  virtual std::optional<std::vector<std::uint8_t>> get(std::string_view key) const = 0;
  // Every asset with its stored, still compressed bytes.
  virtual std::vector<std::pair<std::string, std::span<const std::uint8_t>>> list() const = 0;
  // The global hashes followed by those of the page with this key.
  virtual std::vector<CspHash> csp_hashes(std::string_view key) const = 0;
};

// One compiled-in asset: its "/"-rooted key and its Brotli-compressed bytes.
struct AssetEntry {
  std::string_view key;
  std::span<const std::uint8_t> compressed;
};

struct PageCspHashes {
  std::string_view key;
  std::vector<CspHash> hashes;
};

// Built-in content from a table compiled into the program. Lookups answer
// only keys equal to an entry's key; nothing is normalised.
class AssetTable final : public Assets {
 public:
  explicit AssetTable(std::vector<AssetEntry> entries, std::vector<CspHash> global_hashes = {},
                      std::vector<PageCspHashes> page_hashes = {});

  void setup() override;
  // A stream that does not decode, or has bytes after its end, counts as not found.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const override;
  std::vector<std::pair<std::string, std::span<const std::uint8_t>>> list() const override;
  std::vector<CspHash> csp_hashes(std::string_view key) const override;

 private:
  std::vector<AssetEntry> entries_;
  std::vector<CspHash> global_hashes_;
  std::vector<PageCspHashes> page_hashes_;
};

// The host's table: the fallback page under "/index.html".
AssetTable make_asset_table();

}  // namespace tovrel::context
