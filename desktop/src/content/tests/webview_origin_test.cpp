/*
 * Checks the origin string for ordinary, custom-scheme and opaque addresses. Lower-case hosts and
 * the dropped default port are covered here too, although webview_origin takes both from the
 * parsed URL.
 */
#include "content/webview_origin.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tovrel::content {
namespace {

// The last four rows reach "null" by different conditions: the data scheme, an empty host (twice)
// and a failed parse. The IPv6 row needs the parsed host to carry its brackets, since
// webview_origin adds none.
TEST(WebViewOrigin, IsSchemeHostAndExplicitPort) {
  const struct {
    std::string_view url;
    std::string_view expected;
    const char* reason;
  } cases[] = {
      {"https://terminal.example/", "https://terminal.example", "a remote address without a port"},
      {"https://Terminal.EXAMPLE:8443/a?b#c", "https://terminal.example:8443",
       "an explicit port; path and query dropped"},
      {"https://terminal.example:443/", "https://terminal.example", "the default port is not stated"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080", "an IPv4 address"},
      {"http://[::1]:3000/", "http://[::1]:3000", "an IPv6 address keeps its brackets"},
      {"shell://localhost/", "shell://localhost", "a custom scheme with a host still has this origin"},
      {"custom://host:99/x", "custom://host:99", "a custom scheme with a port"},
      {"data:text/html,<p>hi</p>", "null", "data addresses"},
      {"about:blank", "null", "an address without a host"},
      {"file:///tmp/page.html", "null", "a file address with an empty host"},
      {"not a url", "null", "an address that does not parse"},
  };
  for (const auto& c : cases) EXPECT_EQ(webview_origin(c.url), c.expected) << c.reason;
}

}  // namespace
}  // namespace tovrel::content
