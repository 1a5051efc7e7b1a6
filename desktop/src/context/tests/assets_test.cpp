#include "context/assets.hpp"

#include <gtest/gtest.h>

#include <string>

#include "context/compiled_remote_url.hpp"

namespace tovrel::embedded {
// Built by this test's CMakeLists: 8192 copies of "0123456789abcdef", Brotli-compressed.
std::span<const std::uint8_t> large_test_asset();
}  // namespace tovrel::embedded

namespace tovrel::context {
namespace {

std::string as_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::span<const std::uint8_t> fallback_page_compressed() {
  const auto table = make_asset_table();
  return table.list().at(0).second;
}

TEST(HostAssetTable, ServesTheFallbackPageForItsKeyOnly) {
  const auto table = make_asset_table();
  const auto page = table.get("/index.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(as_text(*page),
            "<!DOCTYPE html>\n"
            "<html>\n"
            "  <head>\n"
            "    <meta charset=\"utf-8\" />\n"
            "    <title>Tovrel Terminal</title>\n"
            "    <meta http-equiv=\"refresh\" content=\"0; url=" +
                std::string(compiled_remote_url) +
                "\" />\n"
                "  </head>\n"
                "  <body></body>\n"
                "</html>\n");

  for (const char* key : {"index.html", "/index.html/", "/INDEX.HTML", "/", "", "/index.htm", "/index.html?x",
                          "//index.html", "/./index.html"}) {
    EXPECT_FALSE(table.get(key).has_value()) << "key \"" << key << "\"";
  }

  const auto listed = table.list();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].first, "/index.html");
  EXPECT_NE(listed[0].second.size(), page->size()) << "list gives the stored, compressed bytes";
  EXPECT_TRUE(table.csp_hashes("/index.html").empty());
}

TEST(AssetTable, BrokenStreamsAreNotFound) {
  const auto good = fallback_page_compressed();
  const std::vector<std::uint8_t> garbage = {0x1b, 0xff, 0xff, 0xff, 0x00, 0x42, 0x13};
  const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<std::uint8_t> trailing(good.begin(), good.end());
  trailing.push_back(0);

  const AssetTable table({
      {"/good", good},
      {"/garbage", garbage},
      {"/truncated", truncated},
      {"/trailing", trailing},
      {"/empty", {}},
  });
  EXPECT_TRUE(table.get("/good").has_value());
  for (const char* key : {"/garbage", "/truncated", "/trailing", "/empty"}) {
    EXPECT_FALSE(table.get(key).has_value()) << key;
  }
}

TEST(AssetTable, DecodesAssetsLargerThanOneBuffer) {
  const AssetTable table({{"/large", embedded::large_test_asset()}});
  const auto asset = table.get("/large");
  ASSERT_TRUE(asset.has_value());
  ASSERT_EQ(asset->size(), 8192u * 16u);
  std::string expected;
  for (int i = 0; i < 8192; ++i) expected += "0123456789abcdef";
  EXPECT_EQ(as_text(*asset), expected);
}

TEST(AssetTable, GlobalHashesComeBeforeThePagesOwn) {
  const CspHash global{CspHash::Kind::Script, "'sha256-global'"};
  const CspHash script{CspHash::Kind::Script, "'sha256-page'"};
  const CspHash style{CspHash::Kind::Style, "'sha256-style'"};
  const AssetTable table({}, {global}, {{"/a.html", {script, style}}});
  EXPECT_EQ(table.csp_hashes("/a.html"), (std::vector<CspHash>{global, script, style}));
  EXPECT_EQ(table.csp_hashes("/b.html"), (std::vector<CspHash>{global}));
}

}  // namespace
}  // namespace tovrel::context
