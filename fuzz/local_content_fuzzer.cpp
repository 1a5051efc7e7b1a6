// The local content scheme: a request URI line, an asset key line, then the
// asset's bytes. Under the shipped table every request is answered with the
// fallback page; under a table of that one asset a request gets the asset,
// as valid UTF-8 when it is a page, or the "not found" error. Query and
// fragment play no part. Every answer names a MIME type and lets the page
// that asked read it. The Brotli stream of the bytes reads back as them, and
// bytes that are no stream count as no asset. The signature detector looks
// at the leading bytes only.
#include <brotli/encode.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_type_detector.hpp"
#include "content/local_content.hpp"
#include "content/tests/fake_assets.hpp"
#include "context/assets.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"
#include "web/text_encoding.hpp"

namespace {

using tovrel::fuzz::check;
using tovrel::platform::SchemeResponse;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view origin = "https://terminal.tovrel.com";

std::string_view text_of(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

std::string_view header(const SchemeResponse& response, std::string_view name) {
  return tovrel::find_header(response.headers, name).value_or("");
}

SchemeResponse serve(const tovrel::context::Assets& assets, std::string_view uri) {
  SchemeResponse response = tovrel::content::serve_local_content(assets, {}, origin, uri);
  check(header(response, "Access-Control-Allow-Origin") == origin, "every answer lets the asking page read it", uri);
  check(!tovrel::find_header(response.headers, "Content-Security-Policy"), "no answer carries a policy");
  check(header(response, "Content-Type").find('/') != std::string_view::npos, "every answer names a MIME type", uri);
  // Cutting the URI at "?" and "#" must leave nothing of them behind.
  if (uri.find_first_of("?#") == std::string_view::npos) {
    const SchemeResponse suffixed =
        tovrel::content::serve_local_content(assets, {}, origin, std::string(uri) + "?query#fragment");
    check(suffixed.status == response.status && suffixed.headers == response.headers && suffixed.body == response.body,
          "query and fragment play no part", uri);
  }
  return response;
}

void check_shipped_table(std::string_view uri) {
  static const tovrel::context::AssetTable table = tovrel::context::make_asset_table();
  static const Bytes fallback_page = *table.get("/index.html");
  const SchemeResponse response = serve(table, uri);
  check(response.status == 200 && response.body == fallback_page, "every request gets the fallback page", uri);
}

void check_one_asset_table(std::string_view uri, std::string_view key, std::string_view bytes) {
  const tovrel::content::testing::FakeAssets assets({{std::string(key), std::string(bytes)}});
  const SchemeResponse response = serve(assets, uri);
  if (response.status == 500) {
    check(key != "/index.html", "the fallback chain ends at /index.html", uri);
    check(text_of(response.body).starts_with("asset not found: "), "a missing asset is named", text_of(response.body));
    return;
  }
  check(response.status == 200, "an asset is answered with status 200", uri);
  const std::string_view body = text_of(response.body);
  check(body == bytes || body == tovrel::web::to_valid_utf8(bytes), "an asset is sent as stored or as a page", uri);
}

void check_brotli(std::string_view bytes) {
  const auto* input = reinterpret_cast<const std::uint8_t*>(bytes.data());
  Bytes compressed(BrotliEncoderMaxCompressedSize(bytes.size()) + 16);
  std::size_t compressed_size = compressed.size();
  check(BrotliEncoderCompress(1, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(), input, &compressed_size,
                              compressed.data()) == BROTLI_TRUE,
        "the encoder compresses anything");
  compressed.resize(compressed_size);
  const tovrel::context::AssetTable table({{"/stream", compressed}, {"/bytes", {input, bytes.size()}}});
  check(table.get("/stream") == Bytes(bytes.begin(), bytes.end()), "a Brotli stream reads back as its bytes");
  // Any bytes at all may reach the decoder as a stream; most are none.
  (void)table.get("/bytes");
}

void check_detector(std::string_view bytes) {
  const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  check(tovrel::content::detect_content_type(all) ==
            tovrel::content::detect_content_type(all.first(std::min<std::size_t>(all.size(), 512))),
        "the detector looks at the first 512 bytes only");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  const std::string_view uri = input.take_line();
  const std::string_view key = input.take_line();
  const std::string_view bytes = input.rest();
  check_shipped_table(uri);
  check_one_asset_table(uri, key, bytes);
  check_brotli(bytes);
  check_detector(bytes);
  return 0;
}
