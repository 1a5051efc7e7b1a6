/*
 * Drives an Invoker through both of its entries: requests on the custom scheme, answered by a
 * response, and posted messages, answered by scripts evaluated in the web view. A call passes the
 * key check, then the access gate, then the router, and finally a command group, and the tests
 * tell these stages apart by the words of the refusal, or by the lack of an answer. Host bundles
 * the parts with one web view, main; tests that need their own handler or body limit build an
 * Invoker on an ImageGroupHost.
 */
#include "bridge/invoke/invoker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/invoke/builtin_groups.hpp"
#include "bridge/invoke/catalogued_group.hpp"
#include "bridge/invoke/reply.hpp"
#include "bridge/invoke/script_message_parser.hpp"
#include "bridge/invoke/throttled_line.hpp"
#include "bridge/scripts/group_scripts.hpp"
#include "bridge/tests/recording_webviews.hpp"
#include "context/access/access_list.hpp"

namespace tovrel::bridge {
namespace {

using nlohmann::json;
using testing::body_text;

constexpr std::string_view host_key = "Hk3y.z85-Value=00000";
// The two origins fall on different sides of the access gate: a Local grant covers local_origin
// and leaves remote_origin refused.
constexpr std::string_view remote_origin = "https://terminal.tovrel.com";
constexpr std::string_view local_origin = "shell://localhost";

// Stands in for the event group, which has its own tests.
class StandInEventGroup final : public CommandGroup {
 public:
  std::string_view name() const override { return "event"; }
  const std::vector<std::string>& commands() const override { return commands_; }
  // A marker rather than real script, so the registration test can find this group's place in the
  // list.
  std::optional<std::string> page_script() const override { return "/* event */"; }
  // Turns down each call, which the invoker reports to the page as a command that was not found.
  bool invoke(std::string_view, const BridgeCall&, const CallingWebView&, const Resolver&) override { return false; }

 private:
  std::vector<std::string> commands_{"emit", "emit_to", "listen", "unlisten"};
};

// Adds to the host's standard list one grant per command, replacing what the list held for it. By
// default the grant is for local pages, so a remote page stays refused even for a command named
// here.
context::AccessAuthority granting(std::initializer_list<std::string> commands,
                                  context::GrantEntry grant = {context::GrantEntry::Local{}, {"*"}, {}, {}}) {
  context::AccessAuthority authority = context::make_access_authority();
  for (const std::string& command : commands) authority.allowed[command] = {grant};
  return authority;
}

// One host's worth of bridge: the access list, the gate, the groups, one
// web view labelled "main" and the diagnostics it wrote.
class Host {
 public:
  // The members below are built before this body runs, so the invoker already exists when the
  // groups are added to the router.
  explicit Host(context::AccessAuthority list = context::make_access_authority()) : authority_(std::move(list)) {
    webviews.add("main", "main");
    // The version 1, 2, 3 comes back from the app group as "1.2.3", and the title lookup knows
    // only the window main.
    register_builtin_groups(router, {context::host_package_identity({1, 2, 3, {}, {}}),
                                     [](std::string_view window) -> std::optional<std::string> {
                                       if (window != "main") return std::nullopt;
                                       return "Tovrel Terminal";
                                     },
                                     std::make_unique<StandInEventGroup>(), queue});
  }

  // POSTs a call and returns the response, if one came.
  std::optional<platform::SchemeResponse> post(std::string_view command_path, std::string_view origin,
                                               std::string_view key = host_key, std::string_view webview = "main",
                                               Headers extra = {}) {
    // The body is empty, and the page address is just the origin with a slash, so a grant that
    // asks for a longer path cannot match it.
    platform::SchemeRequest request{"POST",
                                    "ipc://localhost/" + std::string(command_path),
                                    {{"Content-Type", "application/json"},
                                     {"Shell-Invoke-Key", std::string(key)},
                                     {"Origin", std::string(origin)},
                                     {"Shell-Callback", "1"},
                                     {"Shell-Error", "2"}},
                                    platform::body_in_memory({}),
                                    std::string(origin) + "/"};
    for (auto& header : extra) request.headers.push_back(std::move(header));
    return send(webview, std::move(request));
  }

  std::optional<platform::SchemeResponse> send(std::string_view webview, platform::SchemeRequest request) {
    // An empty result means no answer came before the handler returned. The responder writes to
    // this local, so send is not for requests that are answered later.
    std::optional<platform::SchemeResponse> answer;
    invoker.handle_scheme_request(webview, std::move(request),
                                  [&answer](platform::SchemeResponse response) { answer = std::move(response); });
    return answer;
  }

  // Posts a call message and returns the scripts evaluated because of it.
  std::vector<std::string> message(std::string_view command, std::string_view frame_url,
                                   std::string_view key = host_key) {
    // The body names no frameUrl, so the address passed beside it is the only one the call can be
    // judged by.
    const json body{
        {"cmd", command}, {"callback", 5}, {"error", 6}, {"payload", json::object()}, {"__SHELL_INVOKE_KEY__", key}};
    return raw_message(body.dump(), frame_url);
  }

  std::vector<std::string> raw_message(const std::string& body, std::string_view frame_url) {
    // Scripts add up over a host's life, so only those after this count belong to the message.
    const std::size_t before = webviews.evaluated("main").size();
    invoker.handle_script_message("main", body, frame_url);
    const std::vector<std::string> all = webviews.evaluated("main");
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

 private:
  // Members are built in the order they are declared: the list before the gate, and the gate,
  // router, queue, web views and lines before the invoker that uses them. Moving one below its
  // user would hand over an object not yet built.
  context::AccessAuthority authority_;

 public:
  AccessGate gate{authority_};
  testing::RecordingWebViews webviews;
  ChannelDataQueue queue;
  CommandRouter router;
  std::vector<std::string> lines;
  Invoker invoker{std::string(host_key),
                  gate,
                  router,
                  queue,
                  webviews,
                  [this](std::string_view line) {
                    lines.emplace_back(line); }};
};

// A call of a page that does not have the host's key.
platform::SchemeRequest wrong_key_request() {
  // The wrong key has the same length as the right one, 20 characters, so it has to be told apart
  // by its content.
  return {"POST",
          "ipc://localhost/plugin%3Aapp%7Cname",
          {{"Content-Type", "application/json"},
           {"Shell-Invoke-Key", "Wr0ng.k3y-Guess=0000"},
           {"Origin", std::string(remote_origin)},
           {"Shell-Callback", "1"},
           {"Shell-Error", "2"}},
          platform::body_in_memory({})};
}

std::string outcome_of(const platform::SchemeResponse& response) {
  return std::string(find_header(response.headers, "Shell-Response").value_or("(none)"));
}

// A preflight is answered even for a web view that is gone, so the method is looked at before the
// web view. The other cases get 405 for the method or 500 for what the call lacks, in plain text
// rather than as a JSON reply.
TEST(SchemeTransport, AnswersRequestsThatNeverReachDispatch) {
  const struct {
    std::string method;
    std::string webview;
    bool with_origin;
    int status;
    std::string body;
  } cases[] = {
      {"OPTIONS", "main", true, 200, ""},
      {"OPTIONS", "gone", true, 200, ""},
      {"GET", "main", true, 405, "only POST and OPTIONS are allowed"},
      {"PUT", "main", true, 405, "only POST and OPTIONS are allowed"},
      {"POST", "gone", true, 500, "failed to acquire webview reference"},
      {"POST", "main", false, 500, "missing Origin header"},
  };
  for (const auto& [method, webview, with_origin, status, body] : cases) {
    SCOPED_TRACE(method + " " + webview);
    Host host;
    platform::SchemeRequest request{
        method,
        "ipc://localhost/plugin%3Aapp%7Cname",
        {{"Shell-Invoke-Key", std::string(host_key)}, {"Shell-Callback", "1"}, {"Shell-Error", "2"}},
        platform::body_in_memory({})};
    if (with_origin) request.headers.push_back({"Origin", std::string(local_origin)});
    const auto response = host.send(webview, std::move(request));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, status);
    EXPECT_EQ(body_text(*response), body);
    EXPECT_EQ(find_header(response->headers, "Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(find_header(response->headers, "Access-Control-Expose-Headers"), "Shell-Response");
    if (status == 200) {
      EXPECT_EQ(find_header(response->headers, "Access-Control-Allow-Headers"), "*");
    } else {
      EXPECT_EQ(find_header(response->headers, "Content-Type"), "text/plain");
    }
  }
}

// In the paths %3A stands for a colon and %7C for a bar. The last two cases show the difference
// origin makes: open_file from a remote page stops at the gate, while from the local page it
// passes and fails only in routing. Refusals are answers to the page and write no diagnostic line.
TEST(SchemeTransport, RefusesEveryGroupCallUnderTheHostsList) {
  Host host;
  const struct {
    std::string path;
    std::string_view origin;
    std::string failure;
  } cases[] = {
      {"plugin%3Awindow%7Cset_title", remote_origin, "Command plugin:window|set_title not allowed by ACL"},
      {"plugin%3Awindow%7Cstart_dragging", remote_origin, "Command plugin:window|start_dragging not allowed by ACL"},
      {"plugin%3Aapp%7Cexit", local_origin, "Command plugin:app|exit not allowed by ACL"},
      {"plugin%3Atray%7Cnew", remote_origin, "Command plugin:tray|new not allowed by ACL"},
      {"open_file", remote_origin, "Command open_file not allowed by ACL"},
      {"open_file", local_origin, "Command open_file not found"},
  };
  for (const auto& [path, origin, failure] : cases) {
    const auto response = host.post(path, origin);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(outcome_of(*response), "error");
    EXPECT_EQ(find_header(response->headers, "Content-Type"), "application/json");
    EXPECT_EQ(body_text(*response), json(failure).dump()) << path;
  }
  EXPECT_TRUE(host.lines.empty());
}

// No grant was added for a remote page here, yet "data not found" comes from the channel group
// itself, so the call got past the gate.
TEST(SchemeTransport, LetsTheChannelFetchThroughFromAnyPage) {
  Host host;
  const std::string fetch = "plugin%3A__SHELL_CHANNEL__%7Cfetch";
  const auto nothing = host.post(fetch, remote_origin, host_key, "main", {{"Shell-Channel-Id", "0"}});
  ASSERT_TRUE(nothing);
  EXPECT_EQ(outcome_of(*nothing), "error");
  EXPECT_EQ(body_text(*nothing), R"("data not found")");

  host.queue.push("main", json{{"chunk", 1}});
  const auto queued = host.post(fetch, remote_origin, host_key, "main", {{"Shell-Channel-Id", "0"}});
  ASSERT_TRUE(queued);
  EXPECT_EQ(outcome_of(*queued), "ok");
  EXPECT_EQ(body_text(*queued), R"({"chunk":1})");
}

TEST(InvokeKey, AMismatchGetsNoAnswerAndOneLineWithoutEitherKey) {
  constexpr std::string_view page_key = "Wr0ng.k3y-Guess=0000";
  // The command is granted and the page is local, so the key is the one thing that can stop these
  // calls. Three calls, two on the scheme and one posted, leave three lines.
  Host host(granting({"plugin:app|name"}));
  EXPECT_FALSE(host.post("plugin%3Aapp%7Cname", local_origin, page_key).has_value());
  EXPECT_FALSE(host.post("plugin%3Aapp%7Cname", local_origin, "").has_value());
  EXPECT_TRUE(host.message("plugin:app|name", "shell://localhost/", page_key).empty());
  ASSERT_EQ(host.lines.size(), 3U);
  for (const std::string& line : host.lines) {
    EXPECT_NE(line.find("invoke key did not match"), std::string::npos) << line;
    EXPECT_EQ(line.find(host_key), std::string::npos) << line;
    EXPECT_EQ(line.find(page_key), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

// A comparison that stopped early, or looked at some characters only, would
// let one of these through.
TEST(InvokeKey, EveryKeyButTheHostsIsRefusedWithoutAnAnswer) {
  std::string first(host_key), middle(host_key), last(host_key), reordered(host_key);
  first.front() = 'X';
  middle[middle.size() / 2] = middle[middle.size() / 2] == 'a' ? 'b' : 'a';
  last.back() = 'X';
  // Reversing keeps the length and the set of characters, so only a comparison by position can
  // notice it. The check below makes sure the key does not read the same both ways.
  std::reverse(reordered.begin(), reordered.end());
  ASSERT_NE(reordered, host_key);
  Host host(granting({"plugin:app|name"}));
  // The last two keys are one character longer and one shorter than the host's.
  for (const std::string& key : {first, middle, last, reordered, std::string(host_key) + "0",
                                 std::string(host_key.substr(0, host_key.size() - 1))}) {
    EXPECT_FALSE(host.post("plugin%3Aapp%7Cname", local_origin, key).has_value()) << key;
    EXPECT_TRUE(host.message("plugin:app|name", "shell://localhost/", key).empty()) << key;
  }
  // The same call with the right key is answered, so the silence above was due to the key alone.
  EXPECT_TRUE(host.post("plugin%3Aapp%7Cname", local_origin, host_key).has_value());
}

// A page sending wrong keys over and over gets the oldest of its requests
// let go, answered as the engine would answer one nobody took, and its log
// lines counted rather than written one by one.
TEST(InvokeKey, ManyMismatchesLetTheOldestGoAndKeepTheLogShort) {
  Host host;
  std::vector<platform::SchemeResponse> answers;
  // Of 70 requests 64 stay held, and each of the last six pushes out the oldest one, giving six
  // answers.
  for (int i = 0; i < 70; ++i) {
    host.invoker.handle_scheme_request("main", wrong_key_request(), testing::recording_into(answers));
  }
  ASSERT_EQ(answers.size(), 6U);
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(body_text(answer), "request was dropped");
    EXPECT_EQ(find_header(answer.headers, "Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(find_header(answer.headers, "Access-Control-Expose-Headers"), "Shell-Response");
  }
  // Past the first told_each_time mismatches the log gets no further line from this loop.
  EXPECT_EQ(host.lines.size(), ThrottledLine::told_each_time);
}

// The engine keeps each open request's body, so the held ones are bounded by
// their bodies' size too.
TEST(InvokeKey, HeldMismatchesStayWithinTheBodyLimit) {
  Host host;
  std::vector<std::pair<int, std::string>> answers;  // which request, and its answer
  int next = 0;
  // Replaces the body by two functions: reading yields nothing, and measuring reports the size, or
  // nothing when it is over the limit it is asked about. Sizes near the limit can thus be tried
  // without holding such a body in memory.
  const auto post_measured = [&](std::size_t size) {
    platform::SchemeRequest request = wrong_key_request();
    request.body = {[](std::size_t) -> std::optional<platform::Bytes> { return std::nullopt; },
                    [size](std::size_t limit) -> std::optional<std::size_t> {
                      if (size > limit) return std::nullopt;
                      return size;
                    }};
    // Each responder keeps the number its request had, so an answer shows which request it belongs
    // to.
    host.invoker.handle_scheme_request("main", std::move(request),
                                       [&answers, index = next++](platform::SchemeResponse response) {
                                         answers.emplace_back(index, body_text(response));
                                       });
  };
  // Two halves fill the limit exactly, provided it is even, so nothing is let go yet and one more
  // byte is too much.
  post_measured(page_call_size_limit / 2);
  post_measured(page_call_size_limit / 2);
  EXPECT_TRUE(answers.empty());
  post_measured(1);
  EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{0, "request was dropped"}}))
      << "the oldest request goes once the held bodies pass the limit";
  // This body alone is over the limit, so it is answered at once and no held request is let go for
  // it: the count goes from one to two.
  post_measured(page_call_size_limit + 1);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(answers.back(), std::make_pair(3, std::string(page_call_too_large)))
      << "a body past the limit is refused even without the key";
}

// Dropping the responder would let the web view layer answer the request
// with an error of its own, so it is kept until its web view goes.
TEST(InvokeKey, AMismatchedRequestStaysOpenUntilItsWebViewIsRemoved) {
  Host host;
  auto request_handle = std::make_shared<int>(0);
  const std::weak_ptr<int> request_open = request_handle;
  bool answered = false;
  // The handle is moved into the responder, which leaves the weak pointer to tell whether any copy
  // of the responder still lives.
  host.invoker.handle_scheme_request(
      "main", wrong_key_request(),
      [&answered, request_handle = std::move(request_handle)](platform::SchemeResponse) { answered = true; });
  EXPECT_FALSE(request_open.expired());
  host.invoker.remove_webview("main");
  EXPECT_TRUE(request_open.expired());
  EXPECT_FALSE(answered);
}

TEST(Routing, ReachesGroupsOnceGranted) {
  // Grants only open the gate. They include names that no group has, so that the failures below
  // come from routing.
  Host host(granting({"plugin:app|name", "plugin:app|version", "plugin:app|shell_version", "plugin:window|title",
                      "plugin:window|set_title", "plugin:window|nope", "plugin:nope|x", "plugin:menu",
                      "plugin:event|listen"}));
  const struct {
    std::string path;
    std::string outcome;
    std::string body;
  } cases[] = {
      {"plugin%3Aapp%7Cname", "ok", R"("Tovrel Terminal")"},
      {"plugin%3Aapp%7Cversion", "ok", R"("1.2.3")"},
      {"plugin%3Aapp%7Cshell_version", "ok", R"("1.0.0")"},
      {"plugin%3Awindow%7Ctitle", "ok", R"("Tovrel Terminal")"},
      {"plugin%3Awindow%7Cset_title", "error", R"("Command plugin:window|set_title is not supported on this host")"},
      {"plugin%3Awindow%7Cnope", "error", R"("Command nope not found")"},
      {"plugin%3Anope%7Cx", "error", R"("plugin nope not found")"},
      {"plugin%3Amenu", "error", R"("Command  not found")"},
      {"plugin%3Aevent%7Clisten", "error", R"("Command listen not found")"},
  };
  // set_title is known but not supported, while nope is not known to the window group at all.
  // plugin:menu has no bar, so its command is empty and the message shows two spaces. listen is
  // not found because StandInEventGroup turns each call down.
  for (const auto& [path, outcome, body] : cases) {
    const auto response = host.post(path, local_origin);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(outcome_of(*response), outcome) << path;
    EXPECT_EQ(body_text(*response), body) << path;
  }
}

TEST(Routing, RegistersTheBuiltinGroupsInOrder) {
  Host host;
  // Of the nine groups looked up below only four bring a page script, and the scripts keep the
  // order of registration.
  const std::vector<std::string> expected{path_group_script(), "/* event */", window_group_script(),
                                          webview_group_script()};
  EXPECT_EQ(host.router.page_scripts(), expected);
  for (const std::string_view group :
       {"path", "event", "window", "webview", "app", "resources", "image", "menu", "__SHELL_CHANNEL__"}) {
    EXPECT_NE(host.router.find(group), nullptr) << group;
  }
  EXPECT_EQ(host.router.find("tray"), nullptr);
  EXPECT_EQ(host.router.find("window")->commands().size(), 79U);
}

TEST(RoutingDeathTest, RefusesATwiceRegisteredGroup) {
  CommandRouter router;
  router.add(std::make_unique<CataloguedGroup>("image", std::nullopt));
  // The second add runs in a child process, so its abort does not end the test run.
  EXPECT_DEATH(router.add(std::make_unique<CataloguedGroup>("image", std::nullopt)), "registered twice");
}

// A host whose access list grants plugin:image|new, and whose image group
// runs `handler` for it.
struct ImageGroupHost {
  // No Invoker is among the members; each test builds one after this host, so that it is destroyed
  // before the parts it uses.
  explicit ImageGroupHost(CommandHandler handler) {
    webviews.add("main", "main");
    router.add(std::make_unique<CataloguedGroup>(
        "image", std::nullopt, std::map<std::string, CommandHandler, std::less<>>{{"new", std::move(handler)}}));
  }
  context::AccessAuthority authority = granting({"plugin:image|new"});
  const AccessGate gate{authority};
  testing::RecordingWebViews webviews;
  ChannelDataQueue queue;
  CommandRouter router;
};

// Bodies of calls not yet answered count together: a call that does not fit
// beside them is refused with its own words, and fits again once they end.
TEST(SchemeTransport, RefusesABodyThatDoesNotFitBesideTheCallsInFlight) {
  // Declared before the host because the handler holds it by reference. Each stored resolver keeps
  // its call open, and with it the bytes of the call's body.
  std::vector<Resolver> unanswered;
  ImageGroupHost host(
      [&](const BridgeCall&, const CallingWebView&, const Resolver& resolver) { unanswered.push_back(resolver); });
  // The last argument sets the budget for all bodies in flight to 100 bytes, which 60 and 40 fill
  // exactly, so a single byte more is refused.
  Invoker invoker(
      std::string(host_key), host.gate, host.router, host.queue, host.webviews, [](std::string_view) {}, 100);
  const auto post = [&](std::size_t body_size) {
    // Shared with the responder, which may be called after post has returned, when a local would
    // be gone. The value returned is a snapshot: empty means not answered yet.
    auto answer = std::make_shared<std::optional<platform::SchemeResponse>>();
    platform::SchemeRequest request{"POST",
                                    "ipc://localhost/plugin%3Aimage%7Cnew",
                                    {{"Content-Type", "application/octet-stream"},
                                     {"Shell-Invoke-Key", std::string(host_key)},
                                     {"Origin", "shell://localhost"},
                                     {"Shell-Callback", "1"},
                                     {"Shell-Error", "2"}},
                                    platform::body_in_memory(platform::Bytes(body_size, 7)),
                                    "shell://localhost/"};
    invoker.handle_scheme_request("main", std::move(request),
                                  [answer](platform::SchemeResponse response) { *answer = std::move(response); });
    return *answer;
  };
  EXPECT_FALSE(post(60)) << "held by its handler";
  EXPECT_FALSE(post(40)) << "exactly what is left";
  const auto crowded = post(1);
  ASSERT_TRUE(crowded);
  EXPECT_EQ(crowded->status, 500);
  EXPECT_EQ(body_text(*crowded), page_calls_in_flight_too_large);
  ASSERT_EQ(unanswered.size(), 2U);
  // One call ends by being answered, the other by having its resolver dropped; after both, all 100
  // bytes are free again.
  unanswered.front().resolve(json_reply(nullptr));
  unanswered.clear();
  EXPECT_FALSE(post(100)) << "the answered calls gave their bytes back";
}

// The exception's text becomes a failure reply for the error callback, 6, instead of leaving the
// page waiting. The null payload is present and so is no missing field.
TEST(Routing, AnswersForAGroupThatThrows) {
  ImageGroupHost host(
      [](const BridgeCall&, const CallingWebView&, const Resolver&) { throw std::runtime_error("image too large"); });
  auto& webviews = host.webviews;
  Invoker invoker(std::string(host_key), host.gate, host.router, host.queue, webviews, [](std::string_view) {});
  invoker.handle_script_message("main",
                                json{{"cmd", "plugin:image|new"},
                                     {"callback", 5},
                                     {"error", 6},
                                     {"payload", nullptr},
                                     {"__SHELL_INVOKE_KEY__", host_key}}
                                    .dump(),
                                "shell://localhost/");
  EXPECT_EQ(webviews.evaluated("main"),
            std::vector<std::string>{R"(window.__SHELL_INTERNALS__.runCallback(6, "image too large"))"});
}

TEST(MessageTransport, AnswersThroughTheCallbacks) {
  Host host(granting({"plugin:app|name"}));
  EXPECT_EQ(host.message("plugin:app|name", "shell://localhost/index.html"),
            std::vector<std::string>{R"(window.__SHELL_INTERNALS__.runCallback(5, "Tovrel Terminal"))"});
  EXPECT_EQ(host.message("plugin:app|name", "https://terminal.tovrel.com/app"),
            std::vector<std::string>{
                R"(window.__SHELL_INTERNALS__.runCallback(6, "Command plugin:app|name not allowed by ACL"))"});
  // Text that cannot be parsed gives no callback IDs to answer to, so the error goes to the
  // console instead.
  EXPECT_EQ(host.raw_message("{not json", "shell://localhost/").size(), 1U);
  EXPECT_TRUE(host.raw_message("{not json", "shell://localhost/").front().starts_with("console.error(\""));

  host.webviews.remove("main");
  host.invoker.handle_script_message("main", "{}", "shell://localhost/");
  EXPECT_TRUE(host.webviews.evaluated("main").empty());
}

// The bridge's envelope is read apart from its payload: a payload the host
// refuses is answered through the error callback, with the words the custom
// scheme would use, but only once the key has matched.
TEST(MessageTransport, AnswersARefusedPayloadThroughTheErrorCallback) {
  Host host(granting({"plugin:app|name"}));
  const auto envelope = [](std::string_view key, std::string_view payload) {
    return json{{"cmd", "plugin:app|name"},
                {"callback", 5},
                {"error", 6},
                {"__SHELL_INVOKE_KEY__", key},
                {"frameUrl", "shell://localhost/index.html"},
                {"serializedPayload", payload}}
        .dump();
  };
  const std::string deep = std::string(1100, '[') + std::string(1100, ']');
  // Three texts the parser refuses: half of a surrogate pair, 1100 nested arrays, and a number too
  // large for a double.
  for (const std::string& payload : {std::string(R"(["\ud800"])"), deep, std::string("[1e400]")}) {
    // The call comes from a remote page and the grant is for local ones, so getting the payload's
    // error and not the gate's shows that the payload is read first.
    const auto scripts = host.raw_message(envelope(host_key, payload), "https://terminal.tovrel.com/");
    ASSERT_EQ(scripts.size(), 1U) << payload;
    const auto refusal = parse_payload_text(payload).error().message;
    EXPECT_EQ(scripts.front(), "window.__SHELL_INTERNALS__.runCallback(6, " + json(refusal).dump() + ")");
    EXPECT_TRUE(host.raw_message(envelope("Wr0ng.k3y-Guess=0000", payload), "https://terminal.tovrel.com/").empty());
  }
}

// A key holder's envelope may name any frame address; none makes a call from
// a remote page local. Local-only routing answers "not found" for an
// application command, the gate "not allowed by ACL".
TEST(MessageTransport, AForgedFrameAddressNeverMakesACallLocal) {
  Host host(context::AccessAuthority{});
  // The empty serializedPayload reads as an empty object, so only the address differs from case to
  // case.
  const auto envelope = [](std::string_view frame_url) {
    return json{{"cmd", "foo"},          {"callback", 5},          {"error", 6}, {"__SHELL_INVOKE_KEY__", host_key},
                {"frameUrl", frame_url}, {"serializedPayload", ""}}
        .dump();
  };
  const std::string refused = R"(window.__SHELL_INTERNALS__.runCallback(6, "Command foo not allowed by ACL"))";
  const std::string routed = R"(window.__SHELL_INTERNALS__.runCallback(6, "Command foo not found"))";
  const std::string forged[] = {"shell://localhost/",
                                "shell://localhost:9/",
                                "shell://user:pw@localhost/",
                                " shell://localhost/",
                                "shell://localhost/" + std::string(100'000, 'a'),
                                ""};
  // The page address stays remote while the frame address varies: a plain match, a port, user
  // details, a leading space, a very long path and an empty text. Each must end at the gate.
  for (const auto& frame_url : forged) {
    EXPECT_EQ(host.raw_message(envelope(frame_url), "https://terminal.tovrel.com/"), std::vector{refused})
        << frame_url.substr(0, 40);
  }
  EXPECT_EQ(host.raw_message(envelope("shell://localhost/index.html"), "shell://localhost/index.html"),
            std::vector{routed})
      << "the real local page's call";
  // Together with the case above this shows that both addresses must be local when both are given.
  EXPECT_EQ(host.raw_message(envelope("https://terminal.tovrel.com/"), "shell://localhost/"), std::vector{refused})
      << "a remote document's call read once the top has moved to the local page";
}

// The custom scheme only knows the page's origin; the message transport
// knows the posting page's full address, and a grant may depend on its path.
TEST(MessageTransport, ClassifiesByTheFullPageAddress) {
  // The pattern needs a path under /page/. The message brings /page/1 and matches; the scheme
  // request brings only the origin, so it is refused although the page may be the same.
  Host host(
      granting({"plugin:app|name"}, {context::GrantEntry::Remote{"https://app.example.com/page/*"}, {"main"}, {}, {}}));
  EXPECT_EQ(host.message("plugin:app|name", "https://app.example.com/page/1"),
            std::vector<std::string>{R"(window.__SHELL_INTERNALS__.runCallback(5, "Tovrel Terminal"))"});
  const auto response = host.post("plugin%3Aapp%7Cname", "https://app.example.com");
  ASSERT_TRUE(response);
  EXPECT_EQ(body_text(*response), R"("Command plugin:app|name not allowed by ACL")");
}

TEST(Invoker, ForgetsTheQueueOfARemovedWebView) {
  Host host;
  // Without the clearing, a later web view with the same label could fetch this message.
  host.queue.push("main", json(1));
  host.invoker.remove_webview("main");
  EXPECT_FALSE(host.queue.take("main", 0).has_value());
}

}  // namespace
}  // namespace tovrel::bridge
