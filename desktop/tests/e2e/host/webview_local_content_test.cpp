// The local content scheme as the remote page sees it through fetch: every address
// under it answers the fallback page, typed by the requested path's extension, and
// only the origin the web view was made for may read the answers.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

struct LocalRequest {
  const char* url;
  const char* content_type;
};

// Query and fragment play no part; a path that is not in the table falls back to the
// fallback page but keeps its own extension's type; another host of the scheme is
// served as the root.
constexpr LocalRequest local_requests[] = {
    {"shell://localhost", "text/html"},
    {"shell://localhost/", "text/html"},
    {"shell://localhost/index.html", "text/html"},
    {"shell://localhost/a/b?x=1#y", "text/html"},
    {"shell://localhost/style.css", "text/css"},
    {"shell://localhost/app.js", "text/javascript"},
    {"shell://localhost/notes.unknownextension", "text/html"},
    {"shell://localhost/%69ndex.html", "text/html"},
    {"shell://otherhost/page", "text/html"},
};

std::string percent_encoded(std::string_view text) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char raw : text) {
    const auto c = static_cast<unsigned char>(raw);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return encoded;
}

// The fetch table page's path for a list of requests, each as {url, mode}, and the
// address it goes on to once it has reported, if any.
std::string fetch_table_path(const json& requests, const std::string& next = {}) {
  std::string path = "/fetch?requests=" + percent_encoded(requests.dump());
  if (!next.empty()) path += "&next=" + percent_encoded(next);
  return path;
}

json request(std::string_view url, std::string_view mode) { return {{"url", url}, {"mode", mode}}; }

class LocalContentTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    server().serve("/fetch", html_page(embedded::e2e_webview_fetch_table_page()));
  }

  // The origin of the loopback server that the host starts on.
  std::string page_origin() { return server().url(""); }
};

TEST_F(LocalContentTest, EveryAddressAnswersTheFallbackPageToThePagesOrigin) {
  json requests = json::array();
  for (const auto& local : local_requests) requests.push_back(request(local.url, "cors"));
  auto fetched = start_host(E2E_HOST, fetch_table_path(requests), "fetched");
  ASSERT_TRUE(fetched);
  EXPECT_EQ((*fetched)["origin"], page_origin());
  const auto& results = (*fetched)["results"];
  ASSERT_EQ(results.size(), std::size(local_requests));

  // The page sees only CORS-safelisted headers (Content-Type here), so it cannot read
  // Access-Control-Allow-Origin or Content-Security-Policy itself. A cross-origin
  // fetch in cors mode that succeeds shows that the answer allowed the page's origin.
  const auto& root = results[0];
  ASSERT_TRUE(root.value("ok", false)) << root.dump();
  const auto fallback_page = root.value("body", "");
  EXPECT_NE(fallback_page.find("<title>Tovrel Terminal</title>"), std::string::npos) << fallback_page;
  EXPECT_NE(fallback_page.find("http-equiv=\"refresh\""), std::string::npos) << fallback_page;
  for (std::size_t i = 0; i < std::size(local_requests); ++i) {
    const auto& answer = results[i];
    SCOPED_TRACE(local_requests[i].url);
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    EXPECT_EQ(answer["type"], "cors");
    EXPECT_EQ(answer["status"], 200);
    EXPECT_EQ(answer["contentType"], local_requests[i].content_type);
    EXPECT_EQ(answer["body"], fallback_page);
  }
}

TEST_F(LocalContentTest, APageOfAnotherOriginCannotReadTheAnswers) {
  // "localhost" names the same loopback server under another origin than the
  // 127.0.0.1 one the web view was made for. The answers name the web view's origin,
  // not "*" and not whoever asks, so there a cors fetch fails while an opaque one
  // still gets an answer.
  const std::string other_origin = "http://localhost:" + std::to_string(server().port());
  const auto other_origin_page =
      other_origin +
      fetch_table_path(json::array({request("shell://localhost/", "cors"), request("shell://localhost/", "no-cors")}));
  auto own = start_host(
      E2E_HOST, fetch_table_path(json::array({request("shell://localhost/", "cors")}), other_origin_page), "fetched");
  ASSERT_TRUE(own);
  EXPECT_EQ((*own)["origin"], page_origin());
  EXPECT_TRUE((*own)["results"][0].value("ok", false)) << own->dump();

  auto other = expect_report("fetched");
  ASSERT_TRUE(other);
  EXPECT_EQ((*other)["origin"], other_origin);
  const auto& results = (*other)["results"];
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].value("ok", true)) << results[0].dump();
  EXPECT_TRUE(results[1].value("ok", false)) << results[1].dump();
  EXPECT_EQ(results[1]["type"], "opaque");
}

}  // namespace
}  // namespace tovrel::e2e
