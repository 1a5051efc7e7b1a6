/*
 * Talks to a LoopbackServer over real HTTP and checks both of its sides: what it serves to pages,
 * and what it notes for the test to take with the wait functions. Each request blocks the calling
 * thread until its answer is there, so the server has to work without help from the test's thread.
 * Two cases send from a second thread, to let something arrive in the middle of a wait, and join
 * it before the fixture's server is destroyed.
 */
#include "harness/loopback_server.hpp"

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <map>
#include <thread>

#include "harness/glib_ptr.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// One answer as the client saw it. Header names are matched with their case, and a header that
// comes twice keeps only its last value.
struct Reply {
  guint status = 0;
  std::string body{};
  std::map<std::string, std::string> headers{};
};

// A blocking HTTP client for checking the server from the test's own thread.
Reply request(const std::string& method, const std::string& url, const std::string& body = {}) {
  // A new session for each call, so no open connection carries over from one request to the next.
  GObjectPtr<SoupSession> session(soup_session_new());
  GObjectPtr<SoupMessage> message(soup_message_new(method.c_str(), url.c_str()));
  // An empty body is not attached at all, so posting an empty report sends a POST without content.
  if (!body.empty()) {
    GBytesPtr bytes(g_bytes_new(body.data(), body.size()));
    soup_message_set_request_body_from_bytes(message.get(), "text/plain", bytes.get());
  }
  // The C call needs a plain pointer to fill in; GErrorPtr takes the error over right after it.
  GError* raw_error = nullptr;
  GBytesPtr answer(soup_session_send_and_read(session.get(), message.get(), nullptr, &raw_error));
  GErrorPtr error(raw_error);
  // The text after the check is built only when the check fails, so the error is not null where
  // its message is read.
  EXPECT_FALSE(error) << method << " " << url << ": " << error->message;

  Reply reply{.status = soup_message_get_status(message.get())};
  // A failed check does not end the function. After an error there is no answer, and the body
  // stays empty.
  if (answer) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(answer.get(), &size));
    // An empty body, as with status 204, can come as a null pointer with size 0.
    if (data != nullptr) reply.body.assign(data, size);
  }
  SoupMessageHeadersIter iterator;
  soup_message_headers_iter_init(&iterator, soup_message_get_response_headers(message.get()));
  // Both strings belong to the message, which ends with this function, so the loop copies them
  // into the reply.
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iterator, &name, &value)) reply.headers[name] = value;
  return reply;
}

// Sends the text exactly as given, which lets a case post broken JSON too.
Reply post_report(const LoopbackServer& server, const std::string& body) {
  return request("POST", server.url(LoopbackServer::report_path), body);
}

// Every case gets its own server, so reports and requests noted in one cannot satisfy a wait in
// another.
class LoopbackServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = LoopbackServer::start();
    ASSERT_TRUE(started) << started.error();
    server_.emplace(std::move(*started));
  }
  LoopbackServer& server() { return *server_; }

 private:
  // Filled in SetUp, where a failed start can end the case before server() is used.
  std::optional<LoopbackServer> server_;
};

TEST_F(LoopbackServerTest, ListensOnLoopbackOnAPortOfItsOwn) {
  auto other = LoopbackServer::start();
  ASSERT_TRUE(other) << other.error();
  EXPECT_NE(server().port(), 0);
  EXPECT_NE(server().port(), other->port());
  EXPECT_EQ(server().url("/a"), "http://127.0.0.1:" + std::to_string(server().port()) + "/a");
}

TEST_F(LoopbackServerTest, ServesRegisteredPagesWithTheirTypeAndHeaders) {
  server().serve("/", {.body = "<p>root</p>"});
  server().serve("/data.json", {.body = "{}", .content_type = "application/json", .headers = {{"X-Probe", "1"}}});
  server().serve("/cached", {.body = "c", .headers = {{"Cache-Control", "max-age=60"}}});

  auto root = request("GET", server().url("/"));
  EXPECT_EQ(root.status, SOUP_STATUS_OK);
  EXPECT_EQ(root.body, "<p>root</p>");
  // The page was registered with a body alone, so its type, its cache rule and its open access for
  // other origins are the server's defaults.
  EXPECT_EQ(root.headers["Content-Type"], "text/html; charset=utf-8");
  EXPECT_EQ(root.headers["Cache-Control"], "no-store");
  EXPECT_EQ(root.headers["Access-Control-Allow-Origin"], "*");

  // The query plays no part in finding the page.
  auto data = request("GET", server().url("/data.json?ignored=query"));
  EXPECT_EQ(data.body, "{}");
  EXPECT_EQ(data.headers["Content-Type"], "application/json");
  EXPECT_EQ(data.headers["X-Probe"], "1");

  // The page's own cache rule is what the client sees, not the default no-store.
  EXPECT_EQ(request("GET", server().url("/cached")).headers["Cache-Control"], "max-age=60");
}

TEST_F(LoopbackServerTest, ServingAPathAgainReplacesItsPage) {
  server().serve("/page", {.body = "first"});
  server().serve("/page", {.body = "second"});
  EXPECT_EQ(request("GET", server().url("/page")).body, "second");
}

TEST_F(LoopbackServerTest, AnUnknownPathIsNotFound) {
  server().serve("/known", {.body = "k"});
  auto reply = request("GET", server().url("/unknown"));
  EXPECT_EQ(reply.status, SOUP_STATUS_NOT_FOUND);
  EXPECT_NE(reply.body.find("/unknown"), std::string::npos);
}

TEST_F(LoopbackServerTest, ServesTheReportAndCheckpointScripts) {
  // Neither path was registered with serve; the server has these scripts built in and must send
  // them byte for byte.
  for (const auto& [path, script] :
       {std::pair{LoopbackServer::report_script_path, embedded::e2e_report_script()},
        std::pair{LoopbackServer::checkpoint_script_path, embedded::e2e_checkpoint_script()}}) {
    auto reply = request("GET", server().url(path));
    EXPECT_EQ(reply.status, SOUP_STATUS_OK) << path;
    EXPECT_EQ(reply.headers["Content-Type"], "text/javascript; charset=utf-8") << path;
    EXPECT_EQ(reply.body, std::string(script.begin(), script.end())) << path;
  }
}

TEST_F(LoopbackServerTest, ACheckpointIsClosedUntilTheTestPassesIt) {
  // The path is made of the checkpoint's name and number, so pass_checkpoint("loads", 2) opens
  // this one.
  const std::string second_of_loads = "/checkpoint/loads/2";
  EXPECT_EQ(request("GET", server().url(second_of_loads)).status, SOUP_STATUS_NOT_FOUND);
  server().pass_checkpoint("loads", 1);
  EXPECT_EQ(request("GET", server().url("/checkpoint/loads/1")).status, SOUP_STATUS_OK);
  EXPECT_EQ(request("GET", server().url(second_of_loads)).status, SOUP_STATUS_NOT_FOUND) << "only the one passed";
  server().pass_checkpoint("loads", 2);
  EXPECT_EQ(request("GET", server().url(second_of_loads)).status, SOUP_STATUS_OK);
}

TEST_F(LoopbackServerTest, HandsOutEachReportOnceInArrivalOrderByName) {
  // Two reports called size with another between them: the waits must give width 1, then width 2,
  // then nothing, and still leave the other one to be taken.
  EXPECT_EQ(post_report(server(), R"({"name": "size", "value": {"width": 1}})").status, SOUP_STATUS_NO_CONTENT);
  EXPECT_EQ(post_report(server(), R"({"name": "other", "value": "x"})").status, SOUP_STATUS_NO_CONTENT);
  EXPECT_EQ(post_report(server(), R"({"name": "size", "value": {"width": 2}})").status, SOUP_STATUS_NO_CONTENT);
  EXPECT_EQ(post_report(server(), R"({"name": "bare"})").status, SOUP_STATUS_NO_CONTENT);

  EXPECT_EQ(server().wait_for_report("size", 1s), json({{"width", 1}}));
  EXPECT_EQ(server().wait_for_report("size", 1s), json({{"width", 2}}));
  EXPECT_EQ(server().wait_for_report("size", 100ms), std::nullopt);
  EXPECT_EQ(server().wait_for_report("other", 1s), json("x"));
  // A report without a value is handed out as JSON null, which is distinct from nullopt, the sign
  // that no report came.
  EXPECT_EQ(server().wait_for_report("bare", 1s), json(nullptr));
}

TEST_F(LoopbackServerTest, WaitsForAReportThatArrivesLater) {
  std::thread page([&] {
    // Gives the wait time to begin before the report exists, so looking once would not be enough.
    std::this_thread::sleep_for(200ms);
    post_report(server(), R"({"name": "late", "value": 7})");
  });
  auto value = server().wait_for_report("late", 10s);
  // Joined before the check, since destroying a thread that was not joined ends the whole program.
  page.join();
  EXPECT_EQ(value, json(7));
}

TEST_F(LoopbackServerTest, HandsOutEachRequestOnceByPathWhateverItsAnswer) {
  server().serve("/page", {.body = "p"});
  // Registering a page does not count as a request for it.
  EXPECT_FALSE(server().wait_for_request("/page", 100ms));
  request("GET", server().url("/page?query=ignored"));
  request("GET", server().url("/missing"));
  std::thread page([&] {
    std::this_thread::sleep_for(200ms);
    request("GET", server().url("/page"));
  });

  // The first request is noted already, without its query. The second is sent some 200 ms later,
  // so the next wait gets a longer limit.
  EXPECT_TRUE(server().wait_for_request("/page", 1s));
  EXPECT_TRUE(server().wait_for_request("/page", 10s)) << "the later request was missed";
  page.join();
  EXPECT_FALSE(server().wait_for_request("/page", 100ms)) << "a request was handed out twice";
  // Noted although it was answered with not found, and untouched by the waits for the other path.
  EXPECT_TRUE(server().wait_for_request("/missing", 1s));
}

TEST_F(LoopbackServerTest, RefusesMalformedReports) {
  // In turn: no content, no JSON, an array, a bare string, an object without a name, a name that
  // is not a string, and text that breaks off inside the name.
  const char* const bodies[] = {
      "", "not json", "[1, 2]", R"("name")", R"({"value": 1})", R"({"name": 5})", R"({"name": "cut)"};
  for (const char* body : bodies) {
    auto reply = post_report(server(), body);
    EXPECT_EQ(reply.status, SOUP_STATUS_BAD_REQUEST) << body;
  }
  // Nothing of the report that broke off may have been kept under the part of its name that did
  // arrive.
  EXPECT_EQ(server().wait_for_report("cut", 100ms), std::nullopt);
}

TEST_F(LoopbackServerTest, AnswersPreflightAndRefusesOtherMethodsOnTheReportPath) {
  // Browsers send such a request ahead of certain posts to another origin and go on only if the
  // answer allows it.
  auto preflight = request("OPTIONS", server().url(LoopbackServer::report_path));
  EXPECT_EQ(preflight.status, SOUP_STATUS_NO_CONTENT);
  EXPECT_EQ(preflight.headers["Access-Control-Allow-Methods"], "POST");
  EXPECT_EQ(preflight.headers["Access-Control-Allow-Origin"], "*");
  EXPECT_EQ(request("GET", server().url(LoopbackServer::report_path)).status, SOUP_STATUS_METHOD_NOT_ALLOWED);
}

}  // namespace
}  // namespace tovrel::e2e
