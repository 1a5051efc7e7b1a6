/*
 * Checks the HTML the host shows in place of a page that crashed or failed to load. Escaping is
 * tested alone first, then within whole pages built from a hostile address. The remaining tests
 * look for exact fragments of the load-failed page: its heading, the addresses it names, the
 * proxy, and the single button whose data-address says where a try goes.
 */
#include "ui/shell/host_pages.hpp"

#include <gtest/gtest.h>

#include "ui/shell/html_text.hpp"

namespace tovrel::ui {
namespace {

using platform::LoadFailure;
using platform::LoadFailureKind;

TEST(EscapeHtml, LeavesNoCharacterThatEndsTextOrAnAttribute) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // "&amp;" becomes "&amp;amp;" because input is taken as plain text, never as HTML already
  // escaped. The bytes of a non-ASCII character pass through unchanged.
  const Case cases[] = {
      {"https://terminal.tovrel.com/", "https://terminal.tovrel.com/"},
      {"a&b", "a&amp;b"},
      {"<b>", "&lt;b&gt;"},
      {"</script><script>alert(1)</script>", "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\" onclick=\"x", "&quot; onclick=&quot;x"},
      {"it's", "it&#39;s"},
      {"&amp;", "&amp;amp;"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_html(c.text), c.escaped) << c.text;
}

// An address a page could make the window fail to load, built to break out of
// every place the host's pages put it.
constexpr const char* hostile_address = "http://x.test/'\"></script><script>alert(1)</script><p a='";

// The text between the page's one inline script's tags.
std::string inline_script(const std::string& page) {
  const auto start = page.find("<script>");
  const auto end = page.find("</script>");
  EXPECT_NE(start, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  // The search leaves out the closing bracket so that a script tag with attributes is found too,
  // and starts one past the first tag so as not to find that one again.
  EXPECT_EQ(page.find("<script", start + 1), std::string::npos) << "a second script opened";
  // The result begins with the opening tag itself and stops before the closing one.
  return page.substr(start, end - start);
}

TEST(HostPages, AnAddressStaysTextAndNeverEndsOrAddsAScript) {
  // The load-failed page gets the hostile address twice, as the address that failed and as the one
  // to try next, since it puts each in a different place.
  const std::string pages[] = {
      crashed_page(hostile_address),
      load_failed_page({hostile_address, LoadFailureKind::NotAnswering, "Could not connect to <x>"}, true,
                       hostile_address),
  };
  for (const auto& page : pages) {
    const auto script = inline_script(page);
    // The host name holds no character that escaping changes, so it would be found in the script
    // whether or not the address had been escaped there.
    EXPECT_EQ(script.find("x.test"), std::string::npos) << "the address reached the script";
    // The quotes and the bracket right after the host name are what would close the attribute; the
    // expected text has them as entities, up to the end of the first script tag.
    EXPECT_NE(page.find("data-address=\"http://x.test/&#39;&quot;&gt;&lt;/script&gt;"), std::string::npos) << page;
    EXPECT_EQ(page.find("__"), std::string::npos) << "a placeholder was left: " << page;
  }
}

TEST(HostPages, TheLoadFailedPageSaysWhatHappenedAndWhere) {
  struct Case {
    LoadFailureKind kind;
    bool network_available;
    const char* heading;
  };
  // Every row but the last has the network available, so the heading follows from the failure's
  // kind alone. The last repeats HostNotFound without a network, and the heading changes from
  // "Server not found" to "You are offline".
  const Case cases[] = {
      {LoadFailureKind::Offline, true, "You are offline"},
      {LoadFailureKind::HostNotFound, true, "Server not found"},
      {LoadFailureKind::NotAnswering, true, "The server is not answering"},
      {LoadFailureKind::TimedOut, true, "The server took too long"},
      {LoadFailureKind::ProxyRefused, true, "The proxy refused the connection"},
      {LoadFailureKind::SecureConnectionFailed, true, "No secure connection"},
      {LoadFailureKind::UntrustedCertificate, true, "The server&#39;s certificate is not trusted"},
      {LoadFailureKind::Other, true, "The page could not be loaded"},
      // A lookup fails too when the network is gone; the page names the real cause.
      {LoadFailureKind::HostNotFound, false, "You are offline"},
  };
  for (const auto& c : cases) {
    const auto page = load_failed_page({"https://terminal.tovrel.com/", c.kind, "engine words"}, c.network_available,
                                       "https://terminal.tovrel.com/");
    // The heading is compared as it stands in the HTML, which is why the certificate row spells
    // its apostrophe as an entity.
    EXPECT_NE(page.find("<h1>" + std::string(c.heading) + "</h1>"), std::string::npos) << c.heading;
    EXPECT_NE(page.find("<p class=\"address\">https://terminal.tovrel.com/</p>"), std::string::npos) << c.heading;
    EXPECT_NE(page.find(">Try again</button>"), std::string::npos) << c.heading;
    // The engine's own description must appear for every kind, next to the host's wording, so that
    // the detail is not lost.
    EXPECT_NE(page.find("engine words"), std::string::npos) << c.heading;
  }
}

TEST(HostPages, TheLoadFailedPageSaysWhichAddressItsTriesLoad) {
  struct Case {
    const char* reason;
    const char* failed;
    std::string next;
    const char* words;
  };
  // In the first row the failed and the next address are equal. In the second they differ, and
  // only there can the checks below tell whether the page mixes them up.
  const Case cases[] = {
      {"the failed address itself", "https://terminal.tovrel.com/session", "https://terminal.tovrel.com/session",
       "Tovrel Terminal tries again by itself"},
      {"the app, for an address outside it", "http://127.0.0.1:9/", "https://terminal.tovrel.com/",
       "This address is not part of the app"},
  };
  for (const auto& c : cases) {
    const auto& next = c.next;
    const auto page = load_failed_page({c.failed, LoadFailureKind::NotAnswering, ""}, true, next);
    EXPECT_NE(page.find(c.words), std::string::npos) << c.reason;
    // The failed address is shown even when the tries load another one, so the user can see what
    // went wrong.
    EXPECT_NE(page.find("<p class=\"address\">" + std::string(c.failed) + "</p>"), std::string::npos) << c.reason;
    EXPECT_NE(page.find("<p class=\"address\">" + next + "</p>"), std::string::npos) << c.reason;
    EXPECT_NE(page.find("data-address=\"" + next + "\""), std::string::npos)
        << c.reason << ": the button goes elsewhere";
  }
}

TEST(HostPages, TheLoadFailedPageNamesTheProxyTheLoadWentThrough) {
  // The fourth value of the failure is the proxy's address; the other tests leave it out, which
  // stands for a direct load.
  const auto page =
      load_failed_page({"https://terminal.tovrel.com/", LoadFailureKind::ProxyRefused, "", "http://127.0.0.1:3128"},
                       true, "https://terminal.tovrel.com/");
  EXPECT_NE(page.find("The proxy is http://127.0.0.1:3128."), std::string::npos) << page;
  const auto direct = load_failed_page({"https://terminal.tovrel.com/", LoadFailureKind::NotAnswering, ""}, true,
                                       "https://terminal.tovrel.com/");
  // The word must be missing from the whole page, script included, not just from the sentence
  // about the proxy.
  EXPECT_EQ(direct.find("proxy"), std::string::npos) << "a load that went direct names no proxy";
}

TEST(HostPages, TheCertificatePageOffersNoWayPastTheCertificate) {
  const auto page = load_failed_page({"https://terminal.tovrel.com/", LoadFailureKind::UntrustedCertificate, ""}, true,
                                     "https://terminal.tovrel.com/");
  // Its one button goes back to the address, checked afresh; no link leads on.
  EXPECT_EQ(page.find("<a"), std::string::npos);
  // The inner find gives the first button and the outer one searches from just past it, so npos
  // means that there is no second.
  EXPECT_EQ(page.find("<button", page.find("<button") + 1), std::string::npos);
}

}  // namespace
}  // namespace tovrel::ui
