/*
 * Checks serve_local_content from the request URI to the finished response: the key a URI leads
 * to, the headers of good and failed answers, and the origin they carry. The fake tables hold the
 * root page or nothing, so a request ends at that page or in a 500. As the body is then the same
 * for every URI, the keys recorded by FakeAssets show how the URI was cut. The last test uses the
 * compiled-in table instead, so that decoding is covered too.
 */
#include "content/local_content.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/tests/fake_assets.hpp"
#include "context/assets.hpp"

namespace tovrel::content {
namespace {

using ::testing::ElementsAre;
using testing::FakeAssets;
using testing::text_of;

constexpr std::string_view fallback_page = "<!DOCTYPE html>\n<html>\n  <head></head>\n</html>\n";
constexpr std::string_view origin = "https://app.example";

struct RequestCase {
  std::string_view uri;
  std::string_view expected_mime_type;
  std::string_view expected_first_key;
  const char* reason;
};

TEST(ServeLocalContent, AnswersEveryRequestWithTheFallbackPage) {
  const RequestCase cases[] = {
      {"shell://localhost", "text/html", "/index.html", "the bare base address"},
      {"shell://localhost/", "text/html", "/index.html", "the root"},
      {"shell://localhost/index.html", "text/html", "/index.html", "the page by name"},
      {"shell://localhost/%69ndex.html", "text/html", "/index.html", "a percent-encoded name found directly"},
      {"shell://localhost/a/b?x=1#y", "text/html", "/a/b", "query and fragment are cut off"},
      {"shell://localhost/x.css#a?b", "text/css", "/x.css", "cut at the first of # and ?"},
      {"shell://localhost?x=1", "text/html", "/index.html", "only a query"},
      {"shell://localhost#top", "text/html", "/index.html", "only a fragment"},
      {"shell://localhost/style.css", "text/css", "/style.css", "labelled by the requested extension"},
      {"shell://localhost/app.js", "text/javascript", "/app.js", "a script request"},
      {"shell://localhost/data.bin", "text/html", "/data.bin", "the detector recognises the page"},
      {"shell://otherhost/page", "text/html", "/index.html", "another host is served as the root"},
      {"https://elsewhere.example/x.css", "text/html", "/index.html", "another scheme is served as the root"},
  };
  const Headers extra{{"X-Extra", "1"}};
  for (const auto& c : cases) {
    // A fresh table for each case, so that the front of its record is this request's first lookup.
    const FakeAssets assets({{"/index.html", std::string(fallback_page)}});
    const auto response = serve_local_content(assets, extra, origin, c.uri);
    EXPECT_EQ(response.status, 200) << c.reason;
    EXPECT_EQ(text_of(response.body), fallback_page) << c.reason;
    EXPECT_EQ(find_header(response.headers, "Content-Type"), c.expected_mime_type) << c.reason;
    EXPECT_EQ(find_header(response.headers, "Access-Control-Allow-Origin"), origin) << c.reason;
    EXPECT_EQ(find_header(response.headers, "X-Extra"), "1") << c.reason;
    // Without a policy the header is absent, not sent with an empty value.
    EXPECT_EQ(find_header(response.headers, "Content-Security-Policy"), std::nullopt) << c.reason;
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // looked up.
    ASSERT_FALSE(assets.lookups().empty()) << c.reason;
    EXPECT_EQ(assets.lookups().front(), c.expected_first_key) << c.reason;
  }
}

TEST(ServeLocalContent, AnswersAMissingAssetWithAPlainTextError) {
  const struct {
    std::string_view uri;
    std::string_view expected_body;
  } cases[] = {
      {"shell://localhost/", "asset not found: index.html"},
      {"shell://localhost/a/b?x=1", "asset not found: a/b"},
  };
  for (const auto& c : cases) {
    // With no entries even the root fallback misses, which is what leads to the 500. The body then
    // names the path asked for, without its leading slash or query.
    const FakeAssets empty({});
    const auto response = serve_local_content(empty, {{"X-Extra", "1"}}, origin, c.uri);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(text_of(response.body), c.expected_body);
    // ElementsAre compares the whole list in order, so this also proves that the X-Extra header
    // passed above is left out of an error.
    EXPECT_THAT(response.headers, ElementsAre(Header{"Content-Type", "text/plain"},
                                              Header{"Access-Control-Allow-Origin", std::string(origin)}));
  }
}

TEST(ServeLocalContent, CarriesTheOriginItWasGiven) {
  const FakeAssets assets({{"/index.html", std::string(fallback_page)}});
  // The origin is passed through as it stands, neither parsed nor compared with the URI. "null" is
  // a real value here: browsers use it as the origin of pages with an opaque one.
  for (const std::string_view given : {"null", "http://127.0.0.1:8080", "shell://localhost"}) {
    const auto response = serve_local_content(assets, {}, given, "shell://localhost/");
    EXPECT_EQ(find_header(response.headers, "Access-Control-Allow-Origin"), given);
  }
}

// The compiled-in table holds the page Brotli-compressed; every request,
// whatever it names, must come back as that page, decoded.
TEST(ServeLocalContent, ServesTheCompiledInFallbackPage) {
  const context::AssetTable table = context::make_asset_table();
  // The expected page comes from the table itself, so its text can change without touching this
  // test. The doctype check makes sure that it is decoded text; compressed bytes would otherwise
  // simply match themselves below.
  const auto stored = table.get("/index.html");
  ASSERT_TRUE(stored.has_value());
  const std::string page = text_of(*stored);
  ASSERT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page;

  const struct {
    std::string_view uri;
    std::string_view expected_mime_type;
  } cases[] = {
      {"shell://localhost", "text/html"},
      {"shell://localhost/nested/page.html", "text/html"},
      {"shell://localhost/app.js", "text/javascript"},
  };
  // The table is shared by all cases because only the responses are compared, not the lookups. The
  // "/app.js" case shows that the label follows the requested name even though the body is HTML.
  for (const auto& c : cases) {
    const auto response = serve_local_content(table, {}, origin, c.uri);
    EXPECT_EQ(response.status, 200) << c.uri;
    EXPECT_EQ(text_of(response.body), page) << c.uri;
    EXPECT_EQ(find_header(response.headers, "Content-Type"), c.expected_mime_type) << c.uri;
  }
}

}  // namespace
}  // namespace tovrel::content
