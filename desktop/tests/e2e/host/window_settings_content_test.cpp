// What the host's window shows and keeps: website data in a directory of the window's
// own, and, for an address inside the built-in content, the fallback page, which goes
// on to the remote web application.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/loopback_proxy.hpp"
#include "host/window_settings_fixture.hpp"
#include "web/url.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

class ContentTest : public WindowSettingsTest {
 protected:
  // Starts the host with these windows; what the page found stored.
  std::optional<json> start_on_stored_data(const json& windows) {
    auto shown = start_with_windows(windows);
    if (!shown) return std::nullopt;
    return (*shown)["stored"];
  }
  bool quit() {
    return input().send_keys(window(), "ctrl+shift+q") &&
           host().wait_for_exit(default_timeout) == ExitStatus::exited(0);
  }
};

TEST_F(ContentTest, ADataDirectoryKeepsTheWebsiteDataThereAndNowhereElse) {
  const auto directory = home().root() / "chosen data";
  const json in_directory = json::array({{{"dataDirectory", directory.string()}}});

  auto first = start_on_stored_data(in_directory);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, nullptr) << "the home was not fresh";
  ASSERT_TRUE(quit());
  EXPECT_TRUE(std::filesystem::is_directory(directory / "localstorage")) << "nothing was written in " << directory;

  auto again = start_on_stored_data(in_directory);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, "kept") << "the directory did not give the data back";
  ASSERT_TRUE(quit());

  auto elsewhere = start_on_stored_data(json::array({json::object()}));
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(*elsewhere, nullptr) << "the data went to the default directories too";
}

TEST_F(ContentTest, TheFallbackPageGoesOnToTheRemoteAddressTheBuildWasMadeFor) {
  // That address is not the test's server; a proxy in the way shows that the window
  // went there, without anything leaving the machine.
  auto remote = web::parse_url(E2E_COMPILED_REMOTE_URL);
  ASSERT_TRUE(remote);
  auto proxy = LoopbackProxy::start(server().port());
  ASSERT_TRUE(proxy) << proxy.error();
  const std::string authority = remote->host + ":" + std::to_string(remote->port.value_or(443));
  const std::string request_line =
      remote->scheme == "https" ? "CONNECT " + authority + " HTTP/1.1" : "GET " + remote->serialize() + " HTTP/1.1";

  const Environment proxied{{"https_proxy", proxy->url()}, {"http_proxy", proxy->url()}};
  ASSERT_TRUE(launch_host(
      {E2E_WINDOW_SETTINGS_HOST, server().url("/"), with_windows(json::array({{{"url", "index.html"}}}), proxied)}));
  EXPECT_TRUE(proxy->wait_for_request(request_line, default_timeout)) << request_line;
}

}  // namespace
}  // namespace tovrel::e2e
