/*
 * Checks parse_url and the Url it returns: the serialised form, the separate components and the
 * origin. The main table pairs an input with its normalised text or with a refusal, and every
 * accepted row is parsed a second time to show that serialize and parse_url agree. The component
 * test looks at the fields directly, since a value put in the wrong field could still serialise to
 * the right text. The origin test parses first and then asks the Url, so it relies on the same
 * normalisation.
 */
#include "web/url.hpp"

#include <gtest/gtest.h>

namespace tovrel::web {
namespace {

// The fields are C strings, so an input ends at its first NUL; that is why the NUL row spells the
// byte as "%00" and leaves it to the host decoder.
struct ParseCase {
  const char* input;
  const char* expected;  // nullptr: the URL is refused
  const char* why;
};

constexpr ParseCase parse_cases[] = {
    // Scheme and host normalisation.
    {"https://terminal.tovrel.com/", "https://terminal.tovrel.com/", "already normal"},
    {"HTTPS://Terminal.Tovrel.COM", "https://terminal.tovrel.com/", "scheme and host lower-cased, empty path is /"},
    {"http://ex%41mple.com/", "http://example.com/", "host is percent-decoded"},
    {"http://xn--mnchen-3ya.de/", "http://xn--mnchen-3ya.de/", "punycode host kept"},
    {"foo://Host/Path", "foo://Host/Path", "opaque host of a non-special scheme keeps its case"},
    {"foo://\xC3\xBC/", "foo://%C3%BC/", "opaque host is percent-encoded"},
    // Ports.
    {"http://example.com:80/a", "http://example.com/a", "http default port dropped"},
    {"https://example.com:443", "https://example.com/", "https default port dropped"},
    {"ws://h:80/", "ws://h/", "ws default port dropped"},
    {"wss://h:443/", "wss://h/", "wss default port dropped"},
    {"ftp://h:21/", "ftp://h/", "ftp default port dropped"},
    {"http://h:0080/", "http://h/", "leading zeros, still the default"},
    {"https://h:080/", "https://h:80/", "80 is not the https default"},
    {"http://127.0.0.1:8123/", "http://127.0.0.1:8123/", "loopback with a port"},
    {"http://h:/", "http://h/", "empty port means none"},
    {"foo://h:80/", "foo://h:80/", "no default port for other schemes"},
    {"http://h:65535/", "http://h:65535/", "largest port"},
    // Ignored characters.
    {"  http://h/\t a\nb\r  ", "http://h/%20ab", "outer spaces trimmed, tabs and newlines removed"},
    // Paths.
    {"http://h/a b\"<>`{}^|", "http://h/a%20b%22%3C%3E%60%7B%7D%5E|", "path percent-encode set"},
    {"http://h/\xC3\xBC", "http://h/%C3%BC", "non-ASCII path as UTF-8 bytes"},
    {"http://h/%zz%41", "http://h/%zz%41", "existing escapes are left alone"},
    {"http://h/a/./b/../c", "http://h/a/c", "dot segments resolved"},
    {"http://h/a/%2e%2E/b", "http://h/b", "encoded dot segments resolved"},
    {"http://h/../../x", "http://h/x", "cannot climb above the root"},
    {"http://h/a/..", "http://h/", "trailing .. leaves a slash"},
    {"http://h/a/.", "http://h/a/", "trailing . leaves a slash"},
    {"http://h/a//b", "http://h/a//b", "empty segments kept"},
    {"http:\\\\h\\a\\b", "http://h/a/b", "backslashes are slashes in special URLs"},
    {"http:example.com/x", "http://example.com/x", "missing slashes supplied"},
    {"http:///h/x", "http://h/x", "extra slashes skipped"},
    // Query and fragment.
    {"http://h/?a b'\"<>#f g`", "http://h/?a%20b%27%22%3C%3E#f%20g%60", "special query and fragment sets"},
    {"foo://h/?'", "foo://h/?'", "apostrophe kept in a non-special query"},
    {"http://h/?", "http://h/?", "empty query kept"},
    {"http://h/#", "http://h/#", "empty fragment kept"},
    {"http://h/?a#b?c#d", "http://h/?a#b?c#d", "first # starts the fragment, later ones stay"},
    {"http://h?q", "http://h/?q", "query right after the host"},
    // Credentials.
    {"https://user:pa:ss@h/", "https://user:pa%3Ass@h/", "only the first colon splits user and password"},
    {"https://a@b@h/", "https://a%40b@h/", "last @ ends the user info"},
    {"https://:pw@h/", "https://:pw@h/", "password without user"},
    {"https://user:@h/", "https://user@h/", "empty password dropped"},
    {"https://@h/", "https://h/", "empty user info dropped"},
    {"http://a?b@c/", "http://a/?b@c/", "@ after ? belongs to the query"},
    // IPv4.
    {"http://0x7f.1/", "http://127.0.0.1/", "hex part and short form"},
    {"http://127.1/", "http://127.0.0.1/", "two-part form"},
    {"http://2130706433/", "http://127.0.0.1/", "one number"},
    {"http://0177.0.0.1/", "http://127.0.0.1/", "octal part"},
    {"http://1.2.3.4./", "http://1.2.3.4/", "trailing dot"},
    {"http://1.2.3.0xg/", "http://1.2.3.0xg/", "last part not a number: a domain"},
    {"http://256.0.0.1/", nullptr, "part above 255"},
    {"http://1.2.3.4.5/", nullptr, "five parts"},
    {"http://4294967296/", nullptr, "above 32 bits"},
    {"http://1.2.3.09/", nullptr, "9 is not an octal digit"},
    {"http://foo.0x4/", nullptr, "ends in a number but is no address"},
    // IPv6.
    {"http://[::1]:8080/", "http://[::1]:8080/", "loopback with a port"},
    {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/", "zeros compressed"},
    {"http://[2001:DB8::0:1]/", "http://[2001:db8::1]/", "lower-case hex"},
    {"http://[1:0:0:2:0:0:0:3]/", "http://[1:0:0:2::3]/", "longest zero run compressed"},
    {"http://[1:0:0:1:0:0:1:1]/", "http://[1::1:0:0:1:1]/", "first of equal runs compressed"},
    {"http://[1:0:1:0:1:0:1:0]/", "http://[1:0:1:0:1:0:1:0]/", "single zeros not compressed"},
    {"http://[::ffff:192.168.0.1]/", "http://[::ffff:c0a8:1]/", "embedded IPv4"},
    {"http://[::]/", "http://[::]/", "all zeros"},
    {"http://[1::]/", "http://[1::]/", "trailing compression"},
    {"foo://[::1]/", "foo://[::1]/", "IPv6 host of a non-special scheme"},
    {"http://[::1/", nullptr, "missing bracket"},
    {"http://[::1]x/", nullptr, "text after the bracket"},
    {"http://[1:2:3:4:5:6:7:8:9]/", nullptr, "nine pieces"},
    {"http://[1::2::3]/", nullptr, "two compressions"},
    {"http://[:1]/", nullptr, "single leading colon"},
    {"http://[1:]/", nullptr, "single trailing colon"},
    {"http://[::1.2.3.04]/", nullptr, "leading zero in embedded IPv4"},
    {"http://[::1.2.3]/", nullptr, "short embedded IPv4"},
    {"http://[g::]/", nullptr, "not hex"},
    // Hosts that are refused.
    {"http://a%2Fb/", nullptr, "decoded slash in the host"},
    {"http://a b/", nullptr, "space in the host"},
    {"http://a<b/", nullptr, "forbidden host code point <"},
    {"http://a^b/", nullptr, "forbidden host code point ^"},
    {"http://a|b/", nullptr, "forbidden host code point |"},
    {"http://a%b/", nullptr, "stray percent in a domain"},
    {"http://a%00b/", nullptr, "decoded NUL in a domain"},
    {"http://m\xC3\xBCnchen.de/", nullptr, "international names are not converted"},
    {"foo://h h/", nullptr, "space in an opaque host"},
    {"foo://h\\a/", nullptr, "backslash in an opaque host"},
    // Other failures.
    {"", nullptr, "empty"},
    {"   ", nullptr, "only spaces"},
    {"example.com", nullptr, "no scheme"},
    {"/relative/path", nullptr, "relative reference"},
    {"1http://h/", nullptr, "scheme starts with a digit"},
    {"ht tp://h/", nullptr, "space in the scheme"},
    {"http://", nullptr, "special scheme without a host"},
    {"http://:80/", nullptr, "port without a host"},
    {"foo://:80/", nullptr, "port without a host, non-special"},
    {"http://h:65536/", nullptr, "port too large"},
    {"http://h:99999999999999999999/", nullptr, "port far too large"},
    {"http://h:8a/", nullptr, "port not a number"},
    {"http://h:-1/", nullptr, "negative port"},
    {"https://user@/", nullptr, "credentials without a host"},
    {"foo://@/", nullptr, "empty credentials without a host"},
    {"http://h/\xFF", nullptr, "invalid UTF-8"},
    {"http://h/\xC0\xAF", nullptr, "overlong UTF-8"},
    {"http://h/\xED\xA0\x80", nullptr, "UTF-8 surrogate"},
    // Schemes that are not special.
    {"FOO:bar", "foo:bar", "opaque path"},
    {"mailto:A@B.c", "mailto:A@B.c", "opaque path keeps its case"},
    {"data:text/html,<p>hi</p>", "data:text/html,<p>hi</p>", "opaque path uses the C0 control set"},
    {"foo:a b ?q", "foo:a b%20?q", "space before ? in an opaque path"},
    {"foo:/a/../b", "foo:/b", "path without a host"},
    {"foo:/.//x", "foo:/.//x", "empty first segment without a host"},
    {"foo://", "foo://", "empty host"},
    {"foo:///x", "foo:///x", "empty host with a path"},
    {"shell://localhost/", "shell://localhost/", "local content address"},
    {"ipc://localhost/plugin%3Awindow%7Cstart_dragging", "ipc://localhost/plugin%3Awindow%7Cstart_dragging",
     "page-call address"},
    // file URLs.
    {"file:///home/a", "file:///home/a", "no host"},
    {"file://localhost/etc", "file:///etc", "localhost is no host"},
    {"file://Host/x", "file://host/x", "host lower-cased"},
    {"file:/x", "file:///x", "one slash"},
    {"file:x", "file:///x", "no slash"},
    {"file:///C|/a/../..", "file:///C:/", "drive letter normalised and never climbed over"},
    {"file://C:/x", "file:///C:/x", "drive letter is not a host"},
    {"file://h:80/", nullptr, "file URLs have no port"},
};

TEST(ParseUrl, FollowsTheUrlStandard) {
  for (const auto& test : parse_cases) {
    // Adds the row to the message of every check below in this pass, since several checks share
    // one row. The first operand is made a std::string because two C strings cannot be joined with
    // +.
    SCOPED_TRACE(std::string(test.why) + ": " + test.input);
    const auto url = parse_url(test.input);
    // The null case has to be split off first: expected is compared with a std::string further
    // down, which needs a real C string.
    if (test.expected == nullptr) {
      // The streamed text is evaluated only when the check fails, that is, when url holds a value,
      // so the dereference does not touch an empty optional.
      EXPECT_FALSE(url.has_value()) << url->serialize();
      continue;
    }
    // ASSERT protects the dereferences below, at the price of ending the test at the first row
    // that is wrongly refused.
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->serialize(), test.expected);
    // A serialised URL must read back as itself, or equal URLs would stop
    // comparing equal after a round trip.
    const auto again = parse_url(url->serialize());
    ASSERT_TRUE(again.has_value());
    // Compares the parsed values, not their text. For "foo:/.//x" the path is "//x"; serialize
    // puts "/." in front, and without that the second parse would take "x" for a host.
    EXPECT_EQ(*again, *url);
  }
}

// Every component is present and distinct here, so a value that lands in the wrong field shows up.
TEST(ParseUrl, SplitsComponents) {
  const auto url = parse_url("https://u:p@Example.com:8443/a/b?c=d#e");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->username, "u");
  EXPECT_EQ(url->password, "p");
  // The host is lower-cased while parsing, so hosts that differ only in ASCII case compare equal
  // under a special scheme.
  EXPECT_EQ(url->host, "example.com");
  // The port is optional and stays set because 8443 is not the https default; with 443 it would be
  // empty and this comparison would fail.
  EXPECT_EQ(url->port, 8443);
  EXPECT_EQ(url->path, "/a/b");
  // Query and fragment are stored without their "?" and "#", which serialize adds again.
  EXPECT_EQ(url->query, "c=d");
  EXPECT_EQ(url->fragment, "e");
  EXPECT_TRUE(url->has_host);

  // No "//" follows the scheme, so the "@" does not mark user info and the whole rest becomes the
  // path.
  const auto opaque = parse_url("mailto:a@b");
  ASSERT_TRUE(opaque.has_value());
  EXPECT_FALSE(opaque->has_host);
  EXPECT_EQ(opaque->path, "a@b");
  EXPECT_FALSE(opaque->query.has_value());
  EXPECT_FALSE(opaque->fragment.has_value());
}

TEST(UrlOrigin, TupleForNetworkSchemesNullOtherwise) {
  const struct {
    const char* url;
    const char* origin;
  } cases[] = {
      {"https://terminal.tovrel.com/path?q#f", "https://terminal.tovrel.com"},
      {"https://u:p@h:443/", "https://h"},
      {"http://127.0.0.1:8123/", "http://127.0.0.1:8123"},
      {"http://[::1]:3000/", "http://[::1]:3000"},
      {"wss://h:444/", "wss://h:444"},
      {"ftp://h/", "ftp://h"},
      {"blob:https://h:8443/uuid", "https://h:8443"},
      {"blob:file:///x", "null"},
      {"blob:not a url", "null"},
      {"shell://localhost/", "null"},
      {"file:///x", "null"},
      {"data:text/plain,x", "null"},
      {"mailto:a@b", "null"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.url);
    const auto url = parse_url(test.url);
    // Even "blob:not a url" has to parse, because any text can form an opaque path; only the inner
    // parse in origin fails.
    ASSERT_TRUE(url.has_value());
    // An opaque origin is the four-letter text "null", neither an empty string nor a null pointer.
    EXPECT_EQ(url->origin(), test.origin);
  }
}

}  // namespace
}  // namespace tovrel::web
