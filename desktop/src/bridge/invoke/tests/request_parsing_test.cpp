/*
 * Exercises the two routes by which a page's call reaches the host, a custom-scheme request and a
 * script message, along with the JSON reader and the small text helpers behind them. The scheme
 * tests start from one valid request, change a single part, and pass it through the parser to be
 * reduced either to a pointer to the accepted call or to the text of the refusal. The script
 * message tests feed raw JSON text straight to their parser. Expected errors are compared as text,
 * in full or in part, so a change of wording in the parsers breaks these tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/invoke/header_values.hpp"
#include "bridge/invoke/page_json.hpp"
#include "bridge/invoke/scheme_request_parser.hpp"
#include "bridge/invoke/script_message_parser.hpp"

namespace tovrel::bridge {
namespace {

using nlohmann::json;

// Copies the characters as they are, without a terminator, so the result's size equals the text's
// length.
platform::Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The baseline that must parse without error: tests that expect a refusal rely on their own change
// being the only thing wrong with it. The path is percent-encoded, with %3A for the colon and %7C
// for the bar.
platform::SchemeRequest valid_request() {
  return {"POST",
          "ipc://localhost/plugin%3Awindow%7Cset_title",
          {{"Content-Type", "application/json"},
           {"Shell-Invoke-Key", "KEY"},
           {"Origin", "https://terminal.tovrel.com"},
           {"Shell-Callback", "1"},
           {"Shell-Error", "2"}},
          platform::body_in_memory(bytes(R"({"title":"x"})"))};
}

// Leaves the headers alone, so the request's Content-Type still decides whether the new body is
// read as JSON or kept as raw bytes.
void set_body(platform::SchemeRequest& request, std::string_view body) {
  request.body = platform::body_in_memory(bytes(body));
}

// Lets header and body tests get past the key check whatever key they carry. The test of a wrong
// key passes its own predicate to parse_scheme_request instead.
bool any_key(std::string_view) { return true; }

Result<SchemeCall> parse(const platform::SchemeRequest& request) { return parse_scheme_request(request, any_key); }

// The call a request was read into; nothing when it was refused or its key did not match.
const BridgeCall* accepted_call(const Result<SchemeCall>& parsed) {
  // The pointer leads into the caller's result, so that result must be a named variable that
  // outlives it; passing a temporary would leave the pointer dangling. A key mismatch gives null
  // here although the result itself counts as a success.
  return parsed ? std::get_if<BridgeCall>(&parsed.value()) : nullptr;
}

template <typename T>
std::string error_of(const Result<T>& parsed) {
  // The placeholder differs from every expected message, so a request accepted by mistake shows up
  // as a readable mismatch instead of a read of an absent error.
  return parsed ? "(accepted)" : parsed.error().message;
}

// Replaces a header's value, or removes the header when value is nothing.
platform::SchemeRequest with_header(std::string_view name, std::optional<std::string> value) {
  platform::SchemeRequest request = valid_request();
  // The comparison is exact, so the name must be spelled as in valid_request. With another case
  // the old header would stay and the request would carry two.
  std::erase_if(request.headers, [name](const Header& header) { return header.name == name; });
  // An empty string still adds the header with an empty value, which is a different case from
  // nothing, where the header is absent.
  if (value) request.headers.push_back({std::string(name), *value});
  return request;
}

std::string refusal(const platform::SchemeRequest& request) {
  const auto parsed = parse(request);
  // A mismatch is a success value of the result, not an error. Without this test error_of would
  // report it as accepted.
  if (parsed && std::holds_alternative<KeyMismatch>(parsed.value())) return "(key mismatch)";
  return error_of(parsed);
}

TEST(SchemeRequest, ReadsAValidCall) {
  const auto parsed = parse(valid_request());
  ASSERT_TRUE(accepted_call(parsed) != nullptr) << error_of(parsed);
  const BridgeCall& call = *accepted_call(parsed);
  EXPECT_EQ(call.command, "plugin:window|set_title");
  EXPECT_EQ(call.callback, 1U);
  EXPECT_EQ(call.error, 2U);
  EXPECT_EQ(call.invoke_key, "KEY");
  // The call's URL comes from the Origin header, not from the ipc address the request was sent to.
  EXPECT_EQ(call.url, "https://terminal.tovrel.com");
  EXPECT_EQ(std::get<json>(call.body), json({{"title", "x"}}));
  // The request spells this header Shell-Callback, so the lookup has to match names across a
  // difference in case.
  EXPECT_EQ(find_header(call.headers, "shell-callback"), "1");
}

TEST(SchemeRequest, RefusesBadHeadersWithTheirMessages) {
  // Each row spoils one header. The messages separate three stages: the header is absent, its
  // value holds bytes outside printable ASCII (such as 0x01, 0x7f or UTF-8 sequences), or the
  // value is readable but malformed. For the ids, 4294967296 is 2^32, one more than 32 bits can
  // hold, and a lone plus sign has no digits.
  const struct {
    std::string_view header;
    std::optional<std::string> value;
    std::string message;
  } cases[] = {
      {"Content-Type", "not a type", "unknown content type"},
      {"Content-Type", "text/", "unknown content type"},
      {"Content-Type", "text/plain", "content type text/plain is not implemented"},
      {"Shell-Invoke-Key", std::nullopt, "missing Shell-Invoke-Key header"},
      {"Shell-Invoke-Key", "k\xc3\xa9y", "Shell-Invoke-Key header value must be a string"},
      {"Origin", std::nullopt, "missing Origin header"},
      {"Origin", "https://\xc3\xa9.example", "Origin header value must be a string"},
      {"Origin", "null", "Origin header is not a valid URL"},
      {"Origin", "terminal.tovrel.com", "Origin header is not a valid URL"},
      {"Shell-Callback", std::nullopt, "missing Shell-Callback header"},
      {"Shell-Callback", "4\x01", "Shell-Callback header value must be a string"},
      {"Shell-Callback", "-1", "Shell-Callback header value must be a numeric string"},
      {"Shell-Callback", "4294967296", "Shell-Callback header value must be a numeric string"},
      {"Shell-Callback", "abc", "Shell-Callback header value must be a numeric string"},
      {"Shell-Callback", "", "Shell-Callback header value must be a numeric string"},
      {"Shell-Callback", "+", "Shell-Callback header value must be a numeric string"},
      {"Shell-Callback", " 1", "Shell-Callback header value must be a numeric string"},
      {"Shell-Error", std::nullopt, "missing Shell-Error header"},
      {"Shell-Error", "x\x7f", "Shell-Error header value must be a string"},
      {"Shell-Error", "1.5", "Shell-Error header value must be a numeric string"},
  };
  for (const auto& [header, value, message] : cases) {
    EXPECT_EQ(refusal(with_header(header, value)), message) << header << ": " << value.value_or("(none)");
  }
}

TEST(SchemeRequest, ChecksInOrder) {
  platform::SchemeRequest request = with_header("Content-Type", "bad");
  // Every other header is now missing too, so getting the content type message shows that this
  // check runs first.
  std::erase_if(request.headers, [](const auto& header) { return header.name != "Content-Type"; });
  EXPECT_EQ(refusal(request), "unknown content type");
  // Having no Content-Type at all is not an error, so the next check, for the key, is the one that
  // reports.
  request.headers.clear();
  EXPECT_EQ(refusal(request), "missing Shell-Invoke-Key header");
  // Shell-Error is already bad here, but its message must not appear until Origin and
  // Shell-Callback have been supplied, because they are checked before it.
  request.headers = {{"Shell-Invoke-Key", "KEY"}, {"Shell-Error", "x"}};
  EXPECT_EQ(refusal(request), "missing Origin header");
  request.headers.push_back({"Origin", "https://a.example"});
  EXPECT_EQ(refusal(request), "missing Shell-Callback header");
  request.headers.push_back({"Shell-Callback", "3"});
  EXPECT_EQ(refusal(request), "Shell-Error header value must be a numeric string");
}

// What a test body was asked for.
struct BodyUse {
  // The flags only go from false to true and are not reset between steps, so a check that expects
  // false has to come before the first step that reads the body.
  bool read = false;
  bool measured = false;
  // Holds the limit given to whichever of the two callbacks ran last.
  std::size_t limit = 0;
};

// Builds a body from two callbacks, the first handing over the content and the second only its
// size. Both record into use by reference, so it must outlive the request, while the content is
// copied. Passing no content plays a body past the limit: both callbacks then return nothing, and
// neither compares sizes itself.
platform::RequestBody watched_body(BodyUse& use, std::optional<std::string> content) {
  return {[&use, content](std::size_t limit) -> std::optional<platform::Bytes> {
            use.read = true;
            use.limit = limit;
            if (!content) return std::nullopt;
            return bytes(*content);
          },
          [&use, content](std::size_t limit) -> std::optional<std::size_t> {
            use.measured = true;
            use.limit = limit;
            if (!content) return std::nullopt;
            return content->size();
          }};
}

// The body is read last, and only for a call whose key matched: a page
// without the key makes the host keep nothing, whatever it sends, and a body
// past the limit is refused either way.
TEST(SchemeRequest, ReadsTheBodyLastAndOnlyWithTheRightKey) {
  const auto wrong_key = [](std::string_view) { return false; };
  BodyUse use;
  platform::SchemeRequest request = with_header("Shell-Error", "x");
  request.body = watched_body(use, "{not json");
  EXPECT_EQ(refusal(request), "Shell-Error header value must be a numeric string");
  // A request refused for its headers touches neither callback, so its body is not even measured.
  EXPECT_FALSE(use.read || use.measured);

  request = valid_request();
  request.body = watched_body(use, "{not json");
  const auto mismatch = parse_scheme_request(request, wrong_key);
  ASSERT_TRUE(mismatch && std::holds_alternative<KeyMismatch>(mismatch.value())) << error_of(mismatch);
  // The text "{not json" is 9 bytes long. The size is reported although the content was not read,
  // which means it came from the measuring callback.
  EXPECT_EQ(std::get<KeyMismatch>(mismatch.value()).body_size, 9U);
  EXPECT_FALSE(use.read) << "a wrong key's body was kept";
  // The same request goes through any_key this time, so the body is read and its broken JSON is
  // what gets refused.
  EXPECT_NE(refusal(request).find("parse error"), std::string::npos) << refusal(request);
  EXPECT_TRUE(use.read);
  EXPECT_EQ(use.limit, page_call_size_limit);

  request.body = watched_body(use, std::nullopt);
  EXPECT_EQ(refusal(request), page_call_too_large);
  // With the wrong key an oversized body is an error and not a KeyMismatch, with the same words as
  // for a matching key.
  EXPECT_EQ(error_of(parse_scheme_request(request, wrong_key)), page_call_too_large);
  EXPECT_EQ(use.limit, page_call_size_limit);
}

TEST(SchemeRequest, AcceptsIdsWithPlusSignsAndLeadingZeros) {
  // The upper bound 4294967295 is 2^32 - 1, the largest value that fits; the refusal table above
  // holds the next number. Each text is tried on the helper alone and then through a whole
  // request.
  const struct {
    std::string_view text;
    std::uint32_t id;
  } cases[] = {{"+42", 42}, {"0", 0}, {"007", 7}, {"4294967295", 4294967295U}};
  for (const auto& [text, id] : cases) {
    EXPECT_EQ(parse_decimal_u32(text), id) << text;
    const auto parsed = parse(with_header("Shell-Callback", std::string(text)));
    ASSERT_TRUE(accepted_call(parsed) != nullptr) << text;
    EXPECT_EQ(accepted_call(parsed)->callback, id);
  }
}

TEST(SchemeRequest, ReadsTheBodyByMediaType) {
  // A Content-Type that is not ASCII is treated like an absent one and gives raw bytes, whereas a
  // readable but malformed one is refused, as the header table shows. In the row with the body
  // null, the expected value is a JSON null held in the optional, which is not the same as the
  // optional being empty.
  const struct {
    std::optional<std::string> content_type;
    std::string body;
    std::optional<json> json_body;  // nothing: raw bytes expected
    std::string why;
  } cases[] = {
      {"application/json", "", json::object(), "an empty JSON body is an empty object"},
      {std::nullopt, "{\"a\":1}", std::nullopt, "no content type means raw bytes"},
      {"application/octet-stream", "\x01\x02", std::nullopt, "raw bytes"},
      {"APPLICATION/OCTET-STREAM", "\x01", std::nullopt, "media types compare in lower case"},
      {"application/json; charset=utf-8", "[1,2]", json::array({1, 2}), "parameters are ignored"},
      {" application/json ", "null", json(nullptr), "surrounding white space is ignored"},
      {"application/\xc3\xa9", "{}", std::nullopt, "a content type that is not ASCII means raw bytes"},
  };
  for (const auto& [content_type, body, json_body, why] : cases) {
    platform::SchemeRequest request = with_header("Content-Type", content_type);
    set_body(request, body);
    const auto parsed = parse(request);
    ASSERT_TRUE(accepted_call(parsed) != nullptr) << why << ": " << error_of(parsed);
    const CallBody& call_body = accepted_call(parsed)->body;
    if (json_body) {
      ASSERT_TRUE(std::holds_alternative<json>(call_body)) << why;
      EXPECT_EQ(std::get<json>(call_body), *json_body) << why;
    } else {
      ASSERT_TRUE(std::holds_alternative<Bytes>(call_body)) << why;
      // The bytes must be untouched, even where they happen to be valid JSON, as in the row
      // without a content type.
      EXPECT_EQ(std::get<Bytes>(call_body), bytes(body)) << why;
    }
  }
}

TEST(SchemeRequest, ReportsTheJsonParsersMessage) {
  platform::SchemeRequest request = valid_request();
  // The first body stops in the middle of an object. The second is a complete string holding the
  // byte 0xff, which cannot occur in UTF-8, and it must also surface as a parse error.
  set_body(request, "{\"a\":");
  EXPECT_NE(refusal(request).find("parse error"), std::string::npos) << refusal(request);
  set_body(request, "\"\xff\"");
  EXPECT_NE(refusal(request).find("parse error"), std::string::npos) << refusal(request);
}

// A number no double can hold made the reader throw a different exception
// from a syntax error, and it went through the caller into the event loop.
TEST(PageJson, RefusesNumbersOutsideTheRangeOfADouble) {
  // The largest double is about 1.8e308, so each of these overflows, whether alone, negative or
  // inside a container.
  for (const std::string_view text : {"1e400", "[-1e400]", R"({"a":[1,2,1E+999]})"}) {
    const auto parsed = parse_page_json(text);
    ASSERT_FALSE(parsed.ok()) << text;
    EXPECT_NE(error_of(parsed).find("number overflow"), std::string::npos) << error_of(parsed);
  }
  platform::SchemeRequest request = valid_request();
  set_body(request, "[1e400]");
  EXPECT_NE(refusal(request).find("number overflow"), std::string::npos) << refusal(request);
  // One such number in the payload refuses the whole message, because here the payload is parsed
  // together with the array around it.
  const auto message = parse_script_message(R"(["c",1,2,[1e400],null,"K"])");
  ASSERT_FALSE(message.ok());
  EXPECT_NE(error_of(message).find("number overflow"), std::string::npos);
}

// Gives 2 * depth characters; a depth of 2 yields [[]].
std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Writing a JSON value out recurses per level, so a page must not be able to
// hand the host a value nested deep enough to exhaust a stack.
TEST(PageJson, RefusesValuesNestedTooDeeply) {
  // The limit is inclusive, and objects count as levels just like arrays: in the next check one
  // object, one array and 1022 inner arrays make exactly 1024. The refused texts below have one
  // level more.
  EXPECT_TRUE(parse_page_json(nested_arrays(1024)).ok());
  EXPECT_TRUE(parse_page_json(R"({"a":[)" + nested_arrays(1022) + "]}").ok());
  // Brackets in strings, escaped quotes among them, are text, not nesting.
  EXPECT_TRUE(parse_page_json(R"(["\"[[[[", "\\", [[]]])" + std::string(2000, ' ')).ok());
  // The real depth is 1. Counting the 2000 brackets inside the string would wrongly put it over
  // the limit.
  const std::string brackets_in_a_string = "[\"" + std::string(2000, '[') + "\"]";
  EXPECT_TRUE(parse_page_json(brackets_in_a_string).ok());
  for (const auto& text : {nested_arrays(1025), R"({"a":[)" + nested_arrays(1023) + "]}"}) {
    EXPECT_NE(error_of(parse_page_json(text)).find("nested deeper than 1024 levels"), std::string::npos);
  }

  platform::SchemeRequest request = valid_request();
  set_body(request, nested_arrays(1000));
  const auto accepted = parse(request);
  ASSERT_TRUE(accepted_call(accepted) != nullptr);
  // Writing the accepted value back out gives 1000 opening and 1000 closing brackets, which shows
  // that no level was lost and that a value within the limit can be dumped.
  EXPECT_EQ(std::get<json>(accepted_call(accepted)->body).dump().size(), 2000U);

  // This is 4,000,000 characters of brackets, and it must still come back as an ordinary error.
  set_body(request, nested_arrays(2'000'000));
  EXPECT_NE(refusal(request).find("nested deeper than 1024 levels"), std::string::npos) << refusal(request);

  const std::string message = R"(["c",1,2,)" + nested_arrays(5000) + R"(,null,"K"])";
  const auto parsed = parse_script_message(message);
  ASSERT_FALSE(parsed.ok());
  EXPECT_NE(error_of(parsed).find("nested deeper"), std::string::npos);
}

TEST(SchemeRequest, TakesTheCommandFromThePath) {
  // The query and fragment are cut off, and decoding happens after the path is taken, so %2F ends
  // up as a slash within the command. Broken escapes such as %zz stay as written, a byte that is
  // not valid UTF-8 becomes U+FFFD (ef bf bd), and a missing path gives an empty command, not an
  // error.
  const struct {
    std::string_view uri;
    std::string command;
  } cases[] = {
      {"ipc://localhost/plugin%3Awindow%7Cset_title", "plugin:window|set_title"},
      {"ipc://localhost/open_file?x=1#y", "open_file"},
      {"ipc://localhost/a%2Fb", "a/b"},
      {"ipc://localhost/100%", "100%"},
      {"ipc://localhost/%zz%4", "%zz%4"},
      {"ipc://localhost/%FFx", "\xef\xbf\xbdx"},
      {"ipc://localhost/%C3%A9", "\xc3\xa9"},
      {"ipc://localhost", ""},
      {"ipc://localhost/", ""},
  };
  for (const auto& [uri, command] : cases) EXPECT_EQ(command_from_uri(uri), command) << uri;
}

TEST(ScriptMessage, ReadsTheObjectAndTheArrayForm) {
  const std::string object = R"({"cmd":"plugin:app|name","callback":7,"error":8,"payload":{"a":1},
      "options":{"headers":{"Shell-Channel-Id":"3"},"customProtocolIpcBlocked":true},
      "__SHELL_INVOKE_KEY__":"KEY","extra":"ignored"})";
  // The array form has no names, so position decides: command, callback, error, payload, options,
  // key. Both forms must yield the same call, and the unknown field in the object is ignored.
  const std::string array = R"(["plugin:app|name",7,8,{"a":1},{"headers":{"Shell-Channel-Id":"3"}},"KEY"])";
  for (const std::string& body : {object, array}) {
    const auto parsed = parse_script_message(body);
    ASSERT_TRUE(parsed.ok()) << error_of(parsed);
    const BridgeCall& call = parsed.value().call;
    EXPECT_EQ(call.command, "plugin:app|name");
    EXPECT_EQ(call.callback, 7U);
    EXPECT_EQ(call.error, 8U);
    EXPECT_EQ(call.invoke_key, "KEY");
    EXPECT_EQ(std::get<json>(call.body), json({{"a", 1}}));
    EXPECT_EQ(call.headers, (Headers{{"Shell-Channel-Id", "3"}}));
  }
}

// The bridge's envelope carries the payload as text, so that a payload the
// host refuses still leaves the callback ids readable.
TEST(ScriptMessage, KeepsTheEnvelopesPayloadTextForLater) {
  const std::string envelope = R"({"cmd":"plugin:app|name","callback":7,"error":8,
      "options":{"headers":{},"customProtocolIpcBlocked":true},"__SHELL_INVOKE_KEY__":"KEY",
      "frameUrl":"https://terminal.tovrel.com/app?x=1","serializedPayload":"[\"\\ud800\"]"})";
  const auto parsed = parse_script_message(envelope);
  ASSERT_TRUE(parsed.ok()) << error_of(parsed);
  const ScriptMessage& message = parsed.value();
  EXPECT_EQ(message.call.callback, 7U);
  EXPECT_EQ(message.call.error, 8U);
  EXPECT_EQ(message.frame_url, "https://terminal.tovrel.com/app?x=1");
  ASSERT_TRUE(message.payload_text);
  EXPECT_EQ(*message.payload_text, R"(["\ud800"])");

  // The same text over the custom scheme is refused with the same words.
  const auto payload = parse_payload_text(*message.payload_text);
  ASSERT_FALSE(payload.ok());
  platform::SchemeRequest request = valid_request();
  set_body(request, *message.payload_text);
  EXPECT_EQ(refusal(request), error_of(payload));
  // Empty payload text means an empty object, the same rule as for an empty JSON body over the
  // custom scheme.
  EXPECT_EQ(parse_payload_text("").value(), json::object());

  // The optional envelope fields are still type-checked when present: a number as
  // serializedPayload or an array as frameUrl refuses the message.
  for (const std::string bad :
       {R"({"cmd":"c","callback":1,"error":2,"__SHELL_INVOKE_KEY__":"K","serializedPayload":3})",
        R"({"cmd":"c","callback":1,"error":2,"payload":1,"__SHELL_INVOKE_KEY__":"K","frameUrl":[]})"}) {
    EXPECT_FALSE(parse_script_message(bad).ok()) << bad;
  }
  // One byte over the limit is refused for its size, although the blank text would not be valid
  // JSON either.
  EXPECT_EQ(error_of(parse_script_message(std::string(page_call_size_limit + 1, ' '))), page_call_too_large);
}

TEST(ScriptMessage, RefusesMalformedMessages) {
  // A null payload is allowed but an absent one is not, which is why most rows spell it out. Ids
  // must be whole numbers from 0 to 4294967295, so -1, 7.5 and 4294967296 are refused with the
  // name of the field, and the array form must have exactly 6 values.
  const struct {
    std::string body;
    std::string message;  // a part of the message
  } cases[] = {
      {"{", "parse error"},
      {"42", "must be a JSON object or array"},
      {R"(["plugin:app|name",7,8,null,null])", "must hold 6 values"},
      {R"({"callback":7,"error":8,"payload":null,"__SHELL_INVOKE_KEY__":"K"})", "missing field `cmd`"},
      {R"({"cmd":"c","error":8,"payload":null,"__SHELL_INVOKE_KEY__":"K"})", "missing field `callback`"},
      {R"({"cmd":"c","callback":7,"error":8,"__SHELL_INVOKE_KEY__":"K"})", "missing field `payload`"},
      {R"({"cmd":"c","callback":7,"error":8,"payload":null})", "missing field `__SHELL_INVOKE_KEY__`"},
      {R"({"cmd":1,"callback":7,"error":8,"payload":null,"__SHELL_INVOKE_KEY__":"K"})", "field `cmd`"},
      {R"({"cmd":"c","callback":-1,"error":8,"payload":null,"__SHELL_INVOKE_KEY__":"K"})", "field `callback`"},
      {R"({"cmd":"c","callback":7,"error":4294967296,"payload":null,"__SHELL_INVOKE_KEY__":"K"})", "field `error`"},
      {R"({"cmd":"c","callback":7.5,"error":8,"payload":null,"__SHELL_INVOKE_KEY__":"K"})", "field `callback`"},
      {R"({"cmd":"c","callback":7,"error":8,"payload":null,"__SHELL_INVOKE_KEY__":3})", "`__SHELL_INVOKE_KEY__`"},
      {R"(["c",7,8,null,{"headers":{"a":1}},"K"])", "header `a`"},
      {R"(["c",7,8,null,{"headers":[]},"K"])", "options.headers"},
      {R"(["c",7,8,null,{"customProtocolIpcBlocked":"yes"},"K"])", "customProtocolIpcBlocked"},
      {R"(["c",7,8,null,"options","K"])", "field `options`"},
  };
  for (const auto& [body, message] : cases) {
    const auto parsed = parse_script_message(body);
    ASSERT_FALSE(parsed.ok()) << body;
    EXPECT_NE(error_of(parsed).find(message), std::string::npos) << body << " gave " << error_of(parsed);
  }
}

}  // namespace
}  // namespace tovrel::bridge
