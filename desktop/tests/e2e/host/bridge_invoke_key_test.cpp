// Calls that do not carry the host's invoke key, made by hand from the remote page
// and from its iframe, by both routes a call can take.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/host_test.hpp"
#include "harness/wait.hpp"
#include "pages/bridge_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

// As long as a real key, so that a comparison cannot stop at the length. The host
// must never echo them. The frame's message never reaches the host: no frame
// reaches its handler.
const json wrong_keys = {
    {"pageScheme", "WrongKeyOfPageScheme"},
    {"pageMessage", "WrongKeyOfPageMessag"},
    {"frameScheme", "WrongKeyOfFrameSchem"},
    {"frameMessage", "WrongKeyOfFrameMessa"},
};
constexpr std::size_t keys_that_reach_the_host = 3;

std::size_t mismatch_lines(const std::string& standard_error) {
  const auto lines = split_lines(standard_error);
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("invoke key") != std::string::npos && line.find("match") != std::string::npos;
  }));
}

using BridgeInvokeKeyTest = HostTest;

TEST_F(BridgeInvokeKeyTest, ACallWithAWrongKeyIsNeverAnsweredAndLeavesOneLineWithoutTheKey) {
  serve_json(server(), "/wrong_keys.json", wrong_keys);
  server().serve("/bridge_frame.html", html_page(embedded::e2e_bridge_frame_page()));
  const auto path =
      serve_bridge_page(server(), scheme_transport, "bridge_wrong_key.html", embedded::e2e_bridge_wrong_key_page());
  auto first = start_host(E2E_HOST, path, "first");
  ASSERT_TRUE(first);
  // Calls made after the wrong-key ones were answered, over both transports.
  const json set_title_refusal = {{"outcome", "rejected"},
                                  {"value", "Command plugin:window|set_title not allowed by ACL"}};
  EXPECT_EQ(first->at("later"),
            json({{"overScheme", set_title_refusal},
                  {"forcedOntoMessage",
                   {{"outcome", "rejected"}, {"value", "Command plugin:window|title not allowed by ACL"}}},
                  {"overMessage", set_title_refusal}}));

  // The lines are written as the calls are dropped, which was before the later
  // calls were answered; waiting a little more only guards against a slow pipe.
  wait_until([&] { return mismatch_lines(host().captured_stderr()) >= keys_that_reach_the_host; }, default_timeout);
  auto second = expect_report("second");
  ASSERT_TRUE(second);

  const json unanswered_by_scheme = {{"request", "pending"}, {"callbacks", json::array()}};
  const json unanswered_by_message = {{"request", "posted"}, {"callbacks", json::array()}};
  for (const auto* report : {&*first, &*second}) {
    const auto& handmade = report->at("handmade");
    EXPECT_EQ(handmade.at("page by scheme"), unanswered_by_scheme);
    EXPECT_EQ(handmade.at("iframe by scheme"), unanswered_by_scheme);
    EXPECT_EQ(handmade.at("page by message"), unanswered_by_message);
    EXPECT_EQ(handmade.at("iframe by message"), json({{"request", "unreachable"}, {"callbacks", json::array()}}));
  }

  const auto standard_error = host().captured_stderr();
  EXPECT_EQ(mismatch_lines(standard_error), keys_that_reach_the_host) << standard_error;
  for (const auto& [name, key] : wrong_keys.items()) {
    EXPECT_EQ(standard_error.find(key.get<std::string>()), std::string::npos)
        << "the host wrote the " << name << " key";
  }

  EXPECT_EQ(x11().title(window()), "Tovrel Terminal");
}

}  // namespace
}  // namespace tovrel::e2e
