/*
 * Checks resolve_asset against in-memory tables: which key answers a path, in what order keys are
 * tried, what is reported on the way, and how the bytes and MIME type come out. FakeAssets records
 * each key it is asked for, which shows the order of the search, and a callback passed to the
 * resolver collects its diagnostics. Where the record is compared, the test makes one call on a
 * table of its own, because the record keeps growing.
 */
#include "content/asset_resolver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/tests/fake_assets.hpp"

namespace tovrel::content {
namespace {

using ::testing::ElementsAre;
using testing::FakeAssets;
using testing::text_of;

constexpr std::string_view root_page = "<!DOCTYPE html>\n<html>root</html>\n";

// Two keys are spelled as UTF-8 bytes: EF BF BD is U+FFFD, the character an invalid path byte
// turns into, and C3 A9 is an accented e. "/bar" has a folder index but no "/bar.html", so a
// request for it must get past the page fallback.
FakeAssets site() {
  return FakeAssets({
      {"/index.html", std::string(root_page)},
      {"/foo.html", "foo page"},
      {"/bar/index.html", "bar index"},
      {"/style.css", "body {}"},
      {"/\xEF\xBF\xBD.html", "replacement page"},
      {"/caf\xC3\xA9.html", "cafe page"},
  });
}

struct ResolveCase {
  std::string_view path;
  std::string_view expected_body;
  std::string_view expected_mime_type;
  const char* reason;
};

TEST(ResolveAsset, FindsTheAssetOrItsFallback) {
  // A path that matches nothing ends at "/index.html", so root_page as the body of any other path
  // marks a miss. "//style.css" loses one slash and is then already the key "/style.css", while
  // "style.css" has to gain one to match.
  const ResolveCase cases[] = {
      {"", root_page, "text/html", "the empty path is the root"},
      {"/", root_page, "text/html", "a lone slash is the root"},
      {"/index.html", root_page, "text/html", "the root by name"},
      {"/style.css", "body {}", "text/css", "an asset found directly"},
      {"style.css", "body {}", "text/css", "a path without its leading slash"},
      {"//style.css", "body {}", "text/css", "only one leading slash is removed, and the key keeps the other"},
      {"/foo", "foo page", "text/html", "the .html fallback"},
      {"/foo/", "foo page", "text/html", "one trailing slash is removed first"},
      {"/bar", "bar index", "text/html", "the folder index fallback"},
      {"/bar/", "bar index", "text/html", "the folder index with a trailing slash"},
      {"/missing.css", root_page, "text/css", "the root fallback is labelled by the requested path"},
      {"/app.js", root_page, "text/javascript", "the fallback page as a script"},
      {"/%66oo.html", "foo page", "text/html", "percent-decoded before the lookup"},
      {"/caf%C3%A9.html", "cafe page", "text/html", "a decoded multi-byte character"},
      {"/%FF.html", "replacement page", "text/html", "an invalid byte becomes U+FFFD"},
      {"/./foo.html", root_page, "text/html", "dot segments are not removed"},
      {"/bar/../foo.html", root_page, "text/html", "double-dot segments are not removed"},
      {"/style.css?x=1", root_page, "text/html", "the resolver takes the path as it is given"},
  };
  const FakeAssets assets = site();
  for (const auto& c : cases) {
    const auto resolution = resolve_asset(assets, c.path);
    // An ASSERT, because the lines below read through the result, which holds no asset on failure.
    ASSERT_TRUE(resolution.ok()) << c.reason;
    EXPECT_EQ(text_of(resolution->bytes), c.expected_body) << c.reason;
    EXPECT_EQ(resolution->mime_type, c.expected_mime_type) << c.reason;
    EXPECT_EQ(resolution->csp, std::nullopt) << c.reason;
  }
}

TEST(ResolveAsset, TriesTheFallbacksInOrderWithTheirDiagnostics) {
  // Only the root exists, so "/docs/guide" has to run through the whole chain of fallbacks.
  const FakeAssets assets({{"/index.html", std::string(root_page)}});
  std::vector<std::pair<DiagnosticLevel, std::string>> diagnostics;
  const auto resolution = resolve_asset(assets, "/docs/guide", [&](DiagnosticLevel level, const std::string& message) {
    diagnostics.emplace_back(level, message);
  });

  ASSERT_TRUE(resolution.ok());
  EXPECT_THAT(assets.lookups(),
              ElementsAre("/docs/guide", "/docs/guide.html", "/docs/guide/index.html", "/index.html"));
  using Entry = std::pair<DiagnosticLevel, std::string>;
  // Four lookups give three messages: each miss is reported together with the name tried next, and
  // the final hit reports nothing. The messages name assets without the leading slash that the
  // keys carry.
  EXPECT_THAT(
      diagnostics,
      ElementsAre(Entry{DiagnosticLevel::Debug, "Asset `docs/guide` not found; fallback to docs/guide.html"},
                  Entry{DiagnosticLevel::Debug, "Asset `docs/guide` not found; fallback to docs/guide/index.html"},
                  Entry{DiagnosticLevel::Debug, "Asset `docs/guide` not found; fallback to index.html"}));
}

TEST(ResolveAsset, PrefersThePageOverTheFolderIndex) {
  // All three candidates exist, so the lookups below prove that the search stops at its first hit:
  // "/x" misses, "/x.html" answers, and neither the folder index nor the root is asked for.
  const FakeAssets assets({{"/x.html", "page"}, {"/x/index.html", "folder"}, {"/index.html", "root"}});
  const auto resolution = resolve_asset(assets, "/x");
  ASSERT_TRUE(resolution.ok());
  EXPECT_EQ(text_of(resolution->bytes), "page");
  EXPECT_THAT(assets.lookups(), ElementsAre("/x", "/x.html"));
}

TEST(ResolveAsset, FailsWithTheDecodedNameWhenNothingMatches) {
  // The message carries the name after normalising: the empty path has already become index.html,
  // "/a/b/" has lost its outer slashes, and %FF has been decoded and replaced by U+FFFD before the
  // x.
  const struct {
    std::string_view path;
    std::string_view expected_message;
  } cases[] = {
      {"", "asset not found: index.html"},
      {"/a/b/", "asset not found: a/b"},
      {"/%FFx", "asset not found: \xEF\xBF\xBDx"},
  };
  for (const auto& c : cases) {
    const FakeAssets empty({});
    std::vector<std::string> errors;
    // Debug messages, such as those about fallbacks, arrive here too. Dropping them lets the check
    // below prove that exactly one error is reported, with the same text as the returned one.
    const auto resolution = resolve_asset(empty, c.path, [&](DiagnosticLevel level, const std::string& message) {
      if (level == DiagnosticLevel::Error) errors.push_back(message);
    });
    ASSERT_FALSE(resolution.ok()) << c.path;
    EXPECT_EQ(resolution.error().message, c.expected_message);
    EXPECT_THAT(errors, ElementsAre(std::string(c.expected_message)));
  }
}

TEST(ResolveAsset, RepairsTheUtf8OfPagesOnly) {
  // Both kinds of damage are covered: FF can never occur in UTF-8, and C3 opens a two-byte
  // sequence that ends here without its second byte. In a page each becomes the three bytes EF BF
  // BD; "/raw.bin" holds the same FF and must keep it.
  const FakeAssets assets({{"/page.html", "ok\xFFok"}, {"/raw.bin", "ok\xFFok"}, {"/dir/index.html", "\xC3"}});
  const struct {
    std::string_view path;
    std::string_view expected_body;
    const char* reason;
  } cases[] = {
      {"/page.html", "ok\xEF\xBF\xBDok", "a page found directly"},
      {"/page", "ok\xEF\xBF\xBDok", "the key found, not the path, makes it a page"},
      {"/dir", "\xEF\xBF\xBD", "a folder index is a page too"},
      {"/raw.bin", "ok\xFFok", "other assets keep their bytes"},
  };
  for (const auto& c : cases) {
    const auto resolution = resolve_asset(assets, c.path);
    ASSERT_TRUE(resolution.ok()) << c.reason;
    EXPECT_EQ(text_of(resolution->bytes), c.expected_body) << c.reason;
  }
}

TEST(ResolveAsset, LabelsABinaryRequestByTheFallbackPagesBytes) {
  // The table has no "/data.bin", so the root page answers and its content decides the label. A
  // doctype is recognised as HTML, whereas plain words are detected as mere text, which
  // choose_mime_type passes over in favour of the default for "bin".
  const struct {
    std::string_view root;
    std::string_view expected_mime_type;
  } cases[] = {
      {root_page, "text/html"},
      {"plain words, no markup", "application/octet-stream"},
  };
  for (const auto& c : cases) {
    const FakeAssets assets({{"/index.html", std::string(c.root)}});
    const auto resolution = resolve_asset(assets, "/data.bin");
    ASSERT_TRUE(resolution.ok());
    EXPECT_EQ(resolution->mime_type, c.expected_mime_type) << c.root;
  }
}

}  // namespace
}  // namespace tovrel::content
