/*
 * Pins down which page URLs is_local counts as local content. The table runs under the default
 * rules; each further test sets one field of a LocalContentRules and checks what that field
 * changes. The rules are passed with the call, so the tests share no state.
 */
#include "bridge/access/local_origin_rule.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tovrel::bridge {
namespace {

struct OriginCase {
  std::string_view url;
  bool local;
  std::string_view why;
};

constexpr OriginCase host_cases[] = {
    {"shell://localhost/", true, "the local content address"},
    {"shell://localhost", true, "without a path"},
    {"shell://localhost/index.html?x=1#top", true, "any page of the local content"},
    {"shell://localhost:8080/", false, "a port: nothing local is served there"},
    {"shell://localhost:9/", false, "a low port"},
    {"shell://user:pw@localhost/", false, "a user name and password"},
    {"shell://user@localhost/", false, "a user name alone"},
    {" shell://localhost/", false, "a leading space, which the URL parser would forgive"},
    {"shell://localhost/\n", false, "a trailing control character"},
    {"SHELL://localhost/", true, "schemes compare in lower case"},
    {"shell://otherhost/", false, "another host of the local scheme"},
    {"shell://localhost.evil/", false, "a host that only begins like it"},
    {"https://terminal.tovrel.com/", false, "the remote web application"},
    {"http://localhost/", false, "the right host under another scheme"},
    {"null", false, "an opaque origin"},
    {"", false, "no URL at all"},
    {"shell:localhost", false, "no authority"},
};

TEST(LocalOriginRule, ClassifiesPagesOfTheHost) {
  for (const auto& [url, local, why] : host_cases) {
    EXPECT_EQ(is_local(url), local) << why << ": " << url;
  }
}

// The port is part of the override, so 1430 is local and 1431 is not, while the path plays no
// part.
TEST(LocalOriginRule, HonoursAnOverrideOfTheLocalOrigin) {
  LocalContentRules rules;
  rules.local_origin_override = "http://127.0.0.1:1430";
  EXPECT_TRUE(is_local("http://127.0.0.1:1430/page", rules));
  EXPECT_FALSE(is_local("http://127.0.0.1:1431/page", rules));
  // The override replaces the scheme-and-host rule, so only an exact match of
  // the local content address's port is local now.
  EXPECT_TRUE(is_local("shell://localhost/", rules));
  EXPECT_FALSE(is_local("shell://localhost:8080/", rules));
}

// The base has the path /ui/, yet /other on the same origin is local. Port 444 differs from 443,
// which https implies, and a shared parent domain does not make another host local.
TEST(LocalOriginRule, TakesARemoteFrontEndAsTheBase) {
  LocalContentRules rules;
  rules.remote_frontend_address = "https://app.example.com/ui/";
  EXPECT_TRUE(is_local("https://app.example.com/other", rules));
  EXPECT_FALSE(is_local("https://app.example.com:444/", rules));
  EXPECT_FALSE(is_local("https://evil.example.com/", rules));
  // A remote base adds to the local content address and does not replace it.
  EXPECT_TRUE(is_local("shell://localhost/", rules));
}

TEST(LocalOriginRule, CountsApplicationSchemesAsLocal) {
  LocalContentRules rules;
  rules.application_schemes = {"media"};
  // Any host will do under a listed scheme; the same URL is remote once the rules are left out.
  EXPECT_TRUE(is_local("media://anything/x", rules));
  EXPECT_FALSE(is_local("media://anything/x"));
}

}  // namespace
}  // namespace tovrel::bridge
