/*
 * Checks how a finished reply is turned into what the page receives. The first tests cover the
 * custom scheme, where a reply becomes a status, headers and a body; the next cover the script
 * form, where the reply's JSON is spliced into a callback call. The last one builds replies from
 * text that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/invoke/answer_script.hpp"
#include "bridge/invoke/reply.hpp"
#include "bridge/invoke/scheme_response.hpp"
#include "bridge/tests/recording_webviews.hpp"

namespace tovrel::bridge {
namespace {

using nlohmann::json;
using testing::body_text;

// A JSON object whose text is exactly `size` bytes long: {"k":"xxx…"}.
std::string object_of_size(std::size_t size) { return R"({"k":")" + std::string(size - 8, 'x') + R"("})"; }

void expect_cross_origin_headers(const platform::SchemeResponse& response) {
  EXPECT_EQ(find_header(response.headers, "Access-Control-Allow-Origin"), "*");
  EXPECT_EQ(find_header(response.headers, "Access-Control-Expose-Headers"), "Shell-Response");
}

// Failures keep status 200 as well; Shell-Response tells the page that the call itself failed. The
// raw case's expected body gives its length, 3, because it starts with a zero byte that would
// otherwise end the string at once.
TEST(SchemeAnswer, CarriesTheReplyAndItsOutcome) {
  const struct {
    CallReply reply;
    std::string content_type;
    std::string outcome;
    std::string body;
  } cases[] = {
      {json_reply(json{{"a", 1}}), "application/json", "ok", R"({"a":1})"},
      {json_reply(nullptr), "application/json", "ok", "null"},
      {CallReply::success_raw({0, 255, 7}), "application/octet-stream", "ok", std::string("\0\xff\x07", 3)},
      {failure_reply("Command x not found"), "application/json", "error", R"("Command x not found")"},
  };
  for (const auto& [reply, content_type, outcome, body] : cases) {
    const platform::SchemeResponse response = answer_response(reply);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(find_header(response.headers, "Content-Type"), content_type);
    EXPECT_EQ(find_header(response.headers, "Shell-Response"), outcome);
    EXPECT_EQ(body_text(response), body);
    expect_cross_origin_headers(response);
  }
}

TEST(SchemeAnswer, AnswersPreflightsAndErrors) {
  const platform::SchemeResponse options = options_response();
  EXPECT_EQ(options.status, 200);
  EXPECT_TRUE(options.body.empty());
  EXPECT_EQ(find_header(options.headers, "Access-Control-Allow-Headers"), "*");
  expect_cross_origin_headers(options);

  const platform::SchemeResponse error = text_response(405, "only POST and OPTIONS are allowed");
  EXPECT_EQ(error.status, 405);
  EXPECT_EQ(find_header(error.headers, "Content-Type"), "text/plain");
  EXPECT_EQ(find_header(error.headers, "Shell-Response"), std::nullopt);
  EXPECT_EQ(body_text(error), "only POST and OPTIONS are allowed");
  expect_cross_origin_headers(error);
}

TEST(ScriptAnswer, WrapsOnlyLargeObjectsAndArraysInJsonParse) {
  // The helper's 8 is the length of the text around the value, so 10240 gives 10232 letters. The
  // cases below sit right at the limit and would mean nothing if this were off by one.
  ASSERT_EQ(object_of_size(10240).size(), 10240U);
  const struct {
    std::string json_text;
    bool wrapped;
    std::string why;
  } cases[] = {
      {object_of_size(10240), false, "an object of exactly 10240 bytes"},
      {object_of_size(10241), true, "an object one byte longer"},
      {std::string("[").append(10239, '1').append("]"), true, "a large array"},
      {std::string("\"").append(20000, 'x').append("\""), false, "a string, however long"},
      {R"({"a":"it's"})", false, "a small object"},
  };
  // The array case is 10239 digits and two brackets, 10241 bytes, one over the limit. Text that is
  // not wrapped must come back unchanged.
  for (const auto& [json_text, wrapped, why] : cases) {
    const std::string argument = json_callback_argument(json_text);
    if (wrapped) {
      EXPECT_TRUE(argument.starts_with("JSON.parse('")) << why;
      EXPECT_TRUE(argument.ends_with("')")) << why;
    } else {
      EXPECT_EQ(argument, json_text) << why;
    }
  }
}

TEST(ScriptAnswer, EscapesQuotesInsideTheWrappedForm) {
  // The filler pushes the object past 10240 bytes so that it is wrapped. Inside the single-quoted
  // string the apostrophe gains a backslash and the two backslashes become four, so JSON.parse
  // sees the original text again.
  const std::string text = R"({"k":"it's \\ )" + std::string(10240, 'x') + R"("})";
  const std::string argument = json_callback_argument(text);
  EXPECT_NE(argument.find(R"(it\'s \\\\ )"), std::string::npos);
}

TEST(ScriptAnswer, PicksTheCallbackByOutcome) {
  const struct {
    CallReply reply;
    std::string script;
  } cases[] = {
      {json_reply("Tovrel Terminal"), R"(window.__SHELL_INTERNALS__.runCallback(11, "Tovrel Terminal"))"},
      {CallReply::success_raw({1, 2, 255}), "window.__SHELL_INTERNALS__.runCallback(11, [1,2,255])"},
      {CallReply::success_raw({}), "window.__SHELL_INTERNALS__.runCallback(11, [])"},
      {failure_reply("data not found"), R"(window.__SHELL_INTERNALS__.runCallback(22, "data not found"))"},
  };
  for (const auto& [reply, script] : cases) EXPECT_EQ(answer_script(reply, 11, 22), script);
}

// A reply's JSON text is spliced into a script as code; text that is not
// JSON must never get there.
TEST(ScriptAnswer, SendsUnformattableAnswersToTheErrorCallback) {
  // Spliced as it stands, this text would close the call after its first argument and run a second
  // one.
  CallReply hostile{CallReply::Kind::JsonSuccess, "1); alert(document.cookie", {}};
  const std::string script = answer_script(hostile, 11, 22);
  EXPECT_TRUE(script.starts_with("window.__SHELL_INTERNALS__.runCallback(22, \"")) << script;
  EXPECT_EQ(script.find("alert"), std::string::npos);
}

TEST(ScriptAnswer, ReportsUnreadableMessagesOnTheConsole) {
  // The line break comes out as a backslash and an n, since a real one would end the string
  // literal.
  EXPECT_EQ(console_error_script("bad \"x\"\n</script>"), R"(console.error("bad \"x\"\n</script>"))");
  EXPECT_EQ(console_error_script("\xff"), "console.error(\"\xef\xbf\xbd\")");
}

// A byte that is not valid UTF-8 becomes U+FFFD, whose encoding is EF BF BD. The second text is a
// lead byte with nothing after it.
TEST(Replies, NeverThrowOnMalformedText) {
  EXPECT_EQ(failure_reply("bad \xff").json, "\"bad \xef\xbf\xbd\"");
  EXPECT_EQ(json_reply(json("\xc3")).json, "\"\xef\xbf\xbd\"");
}

}  // namespace
}  // namespace tovrel::bridge
