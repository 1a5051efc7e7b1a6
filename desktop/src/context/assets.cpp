/*
 * Looks up built-in content by key and decompresses it afresh on each request, so nothing decoded
 * is kept between calls. The table holds views of keys and compressed bytes, and the storage
 * behind them must outlive it. list hands out the compressed spans as they are, while get runs the
 * matching one through decompress.
 */
#include "context/assets.hpp"

#include <array>
#include <memory>

#include <brotli/decode.h>

#include "context/embedded_data.hpp"

namespace tovrel::context {
namespace {

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

// The whole input is supplied up front, so a request for more input means a truncated stream and
// ends in nullopt, as a decoding error does.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> compressed) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;

  std::vector<std::uint8_t> out;
  out.reserve(compressed.size());
  std::array<std::uint8_t, 16384> chunk{};
  std::size_t available_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  while (true) {
    std::size_t available_out = chunk.size();
    std::uint8_t* next_out = chunk.data();
    const auto result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // next_out has moved past the bytes written, so a partly filled last chunk adds just those.
    out.insert(out.end(), chunk.data(), next_out);
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    // Success with input left over means the stored bytes are not one clean stream.
    if (result == BROTLI_DECODER_RESULT_SUCCESS && available_in == 0) return out;
    return std::nullopt;
  }
}

}  // namespace

AssetTable::AssetTable(std::vector<AssetEntry> entries, std::vector<CspHash> global_hashes,
                       std::vector<PageCspHashes> page_hashes)
    : entries_(std::move(entries)), global_hashes_(std::move(global_hashes)), page_hashes_(std::move(page_hashes)) {}

void AssetTable::setup() {}

std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view key) const {
  // The first entry with the key wins; if its bytes fail to decode, later duplicates are not
  // tried.
  for (const auto& entry : entries_) {
    if (entry.key == key) return decompress(entry.compressed);
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::span<const std::uint8_t>>> AssetTable::list() const {
  std::vector<std::pair<std::string, std::span<const std::uint8_t>>> assets;
  assets.reserve(entries_.size());
  for (const auto& entry : entries_) assets.emplace_back(std::string(entry.key), entry.compressed);
  return assets;
}

std::vector<CspHash> AssetTable::csp_hashes(std::string_view key) const {
  // Starts from a copy, so a key without page hashes still gets the global ones.
  std::vector<CspHash> hashes = global_hashes_;
  for (const auto& page : page_hashes_) {
    if (page.key == key) hashes.insert(hashes.end(), page.hashes.begin(), page.hashes.end());
  }
  return hashes;
}

AssetTable make_asset_table() { return AssetTable({{"/index.html", embedded::fallback_page()}}); }

}  // namespace tovrel::context
