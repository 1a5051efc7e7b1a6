/*
 * Tests UrlPattern through parse and matches, with one table of pattern and URL pairs and another
 * of patterns that parse must refuse. Patterns meant to be accepted go through compile, which
 * reports a parse error as a test failure; the refusal test calls parse directly because it needs
 * the error. Two further tests build their input: one checks that a pattern encodes fixed text as
 * URLs do, the other matches a path of over 200,000 characters.
 */
#include "web/url_pattern.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tovrel::web {
namespace {

// Returns the parsed pattern, or records a non-fatal failure and hands back a substitute so that
// the caller can go on with its next row. A row that expects no match may still agree with the
// substitute, so it is the recorded failure that fails the test.
UrlPattern compile(std::string_view source) {
  auto result = UrlPattern::parse(source);
  if (!result) {
    ADD_FAILURE() << source << ": " << result.error().message;
    // This text has to parse, since value() is called on it without a check.
    return UrlPattern::parse("https://never.invalid/").value();
  }
  return std::move(result).value();
}

// The views point at string literals, which live for the whole run, so the table can be constexpr
// and needs no copies.
struct MatchCase {
  std::string_view pattern;
  std::string_view url;
  bool matches;
  std::string_view why;
};

constexpr MatchCase match_cases[] = {
    {"https://*.example.com/*", "https://app.example.com/x", true, "subdomain wildcard"},
    {"https://*.example.com/*", "https://a.b.example.com/", true, "a star crosses dots"},
    {"https://*.example.com/*", "https://example.com/x", false, "the dot before the domain is fixed"},
    {"https://*.example.com/*", "http://app.example.com/x", false, "protocol differs"},
    {"https://*.example.com/*", "https://app.example.com:8443/x", false, "a written path pins the port"},
    {"https://*.example.com/*", "https://app.example.com/x?q=1#top", true, "search and hash left open"},
    {"https://*.example.com/*", "https://user@app.example.com/", true, "user name left open"},
    {"https://example.com", "https://example.com:8443/any", true, "later components stay open"},
    {"https://example.com:443/*", "https://example.com/x", true, "the default port means no port"},
    {"https://EXAMPLE.com/*", "https://example.com/x", true, "host names compare in lower case"},
    {"HTTPS://example.com/*", "https://example.com/x", true, "protocols compare in lower case"},
    {"https://example.com/Docs", "https://example.com/docs", false, "paths are case-sensitive"},
    {"https://example.com/books/:id", "https://example.com/books/7", true, "a named segment"},
    {"https://example.com/books/:id", "https://example.com/books/7/8", false, "a segment stops at a slash"},
    {"https://example.com/books/:id", "https://example.com/books/", false, "a segment is never empty"},
    {"https://example.com/books/:id?", "https://example.com/books", true, "an optional segment drops its slash"},
    {"https://example.com/books/:id?", "https://example.com/books/7", true, "an optional segment present"},
    {"https://example.com/books/:id?", "https://example.com/books/", false, "no lone slash for an optional segment"},
    {"https://example.com/files/:path*", "https://example.com/files", true, "zero segments"},
    {"https://example.com/files/:path*", "https://example.com/files/a/b/c", true, "several segments"},
    {"https://example.com/files/:path+", "https://example.com/files", false, "one segment at least"},
    {"https://example.com/files/:path+", "https://example.com/files/a/b", true, "one or more segments"},
    {"https://example.com/*.png", "https://example.com/img/a.png", true, "a star inside the path"},
    {"https://example.com/*.png", "https://example.com/img/a.jpg", false, "the fixed ending must match"},
    {"https://example.com/{index.html}?", "https://example.com/", true, "an optional group left out"},
    {"https://example.com/{index.html}?", "https://example.com/index.html", true, "an optional group present"},
    {"https://:sub.example.com/", "https://a.example.com/", true, "a named host label"},
    {"https://:sub.example.com/", "https://a.b.example.com/", false, "a host label stops at a dot"},
    {"http://127.0.0.1:*/*", "http://127.0.0.1:45123/index.html", true, "any port on loopback"},
    {"http://127.0.0.1:*/*", "http://127.0.0.2:45123/", false, "another address"},
    {"http://localhost:8080/*", "http://localhost:8081/", false, "a fixed port"},
    {"https://user@example.com/", "https://user@example.com/", true, "a user name written"},
    {"https://user@example.com/", "https://example.com/", false, "a written user name is required"},
    {"https://user@example.com/", "https://user:pw@example.com/", true, "the password left open"},
    {"https://example.com/?q=1", "https://example.com/?q=1", true, "a written query"},
    {"https://example.com/?q=1", "https://example.com/?q=2", false, "another query"},
    {"https://example.com/?q=1", "https://example.com/", false, "a written query is required"},
    {"https://example.com/#top", "https://example.com/#top", true, "a written fragment"},
    {"https://example.com/#top", "https://example.com/?x#top", false, "a skipped query must be empty"},
    {"https://example.com/x\\?y", "https://example.com/x%3Fy", true, "an escaped question mark stays in the path"},
    {"https://example.com/x\\#y", "https://example.com/x%23y", true, "so does an escaped hash"},
    {"https://example.com/a b", "https://example.com/a b", true, "fixed text is percent-encoded like URLs"},
    {"https://example.com/caf\u00e9", "https://example.com/caf%C3%A9", true, "non-ASCII paths are encoded"},
    {"shell://localhost/*", "shell://localhost/index.html", true, "a scheme that is not special"},
    {"shell://localhost/*", "shell://otherhost/index.html", false, "another host of that scheme"},
    {"foo://%C3%BC/*", "foo://\xC3\xBC/x", true, "an opaque host keeps its percent-encoding"},
    {"foo://\xC3\xBC/*", "foo://%C3%BC/x", true, "non-ASCII in an opaque host is encoded as in URLs"},
    {"foo://Host/*", "foo://Host/x", true, "an opaque host keeps its letter case"},
    {"foo://Host/*", "foo://host/x", false, "so opaque hosts compare case-sensitively"},
    {"data:*", "data:text/plain,hi", true, "an opaque path"},
    {"http{s}?://example.com/*", "http://example.com/", true, "an optional protocol group, left out"},
    {"http{s}?://example.com/*", "https://example.com/", true, "an optional protocol group, present"},
    {"https://example.com/*", "not a url", false, "an input that is no URL"},
};

TEST(UrlPattern, MatchesUrls) {
  for (const auto& [pattern, url, matches, why] : match_cases) {
    // The pattern is compiled anew for each row, so rows do not depend on their order, and EXPECT
    // lets the remaining rows run after a mismatch.
    EXPECT_EQ(compile(pattern).matches(url), matches) << why << ": " << pattern << " vs " << url;
  }
}

// A pattern's fixed text must be encoded exactly as the URL parser encodes a
// URL, or a grant written for an address would never match that address.
TEST(UrlPattern, FixedTextAgreesWithTheUrlParser) {
  for (const std::string_view tricky : {" ", "\"", "<", ">", "^", "`", "|", "~", "'", "%41", "\u00e9"}) {
    const std::string url = "https://example.com/a" + std::string(tricky) + "b?x" + std::string(tricky) + "y";
    EXPECT_TRUE(compile(url).matches(url)) << url;
  }
}

// A pattern that parse has to reject. No message is stored, since the test asks only that there is
// one.
struct RefusedCase {
  std::string_view pattern;
  std::string_view why;
};

// Some refusals rest on one detail: 99999 exceeds the largest port, 65535, and the row with the
// trailing backslash leaves it nothing to escape.
constexpr RefusedCase refused_cases[] = {
    {"/relative/*", "no protocol"},
    {"*.example.com", "no protocol either"},
    {"https://example.com/(\\d+)", "regular-expression groups are unsupported"},
    {"https://exa mple.com/", "a space in a host name"},
    {"foo://exa mple/", "a space in an opaque host"},
    {"https://example.com:99999/", "a port out of range"},
    {"https://example.com:8o/", "a port with a letter"},
    {"https://example.com\\:8080/", "an escaped colon stays in the host name, where it cannot be"},
    {"ht_tp://example.com/", "a character no protocol holds"},
    {"https://example.com/:id/:id", "a group name used twice"},
    {"https://example.com/{abc", "an unclosed group"},
    {"https://example.com/a\\", "a trailing backslash"},
    {"https://example.com/a}", "a stray closing brace"},
};

TEST(UrlPattern, RefusesWhatItCannotRepresent) {
  for (const auto& [pattern, why] : refused_cases) {
    const auto result = UrlPattern::parse(pattern);
    // ASSERT guards the next check, which reads an error that an accepted pattern would not have.
    // It also ends the test, so rows after the first accepted pattern are not tried.
    ASSERT_FALSE(result.ok()) << why << ": " << pattern;
    EXPECT_FALSE(result.error().message.empty()) << why;
  }
}

// The page controls the URL it is checked by; a huge one must neither crash
// the host nor change the answer.
TEST(UrlPattern, HugeUrlsAreMatchedWithoutRecursion) {
  std::string path;
  for (int i = 0; i < 100000; ++i) path += "/x";
  // For a match, :first takes the first x, :rest the other 99,999, and the fixed "/end" has to be
  // found after them.
  const UrlPattern pattern = compile("https://example.com/:first/:rest*/end");
  EXPECT_TRUE(pattern.matches("https://example.com" + path + "/end"));
  // "ending" begins with the fixed text but runs on, so the pattern must cover the whole path, not
  // just a prefix of it.
  EXPECT_FALSE(pattern.matches("https://example.com" + path + "/ending"));
}

}  // namespace
}  // namespace tovrel::web
