// Starts that cannot go on as configured: a window its settings cannot make, no display
// to show one on, and no window to show at all. Each ends at once with one line saying
// why, and shows no window.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/case_name.hpp"
#include "harness/lifecycle_log.hpp"
#include "host/window_settings_fixture.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

constexpr int fatal_status = 101;

class StartupTest : public WindowSettingsTest {
 protected:
  // Starts the host with these windows and waits for it to end.
  ChildProcess* run_with_windows(const json& windows) {
    x11().watch_mapped_windows();
    Environment extra = with_windows(windows);
    extra["TOVREL_TEST_REMOTE_URL"] = server().url("/");
    auto* host = launch(E2E_WINDOW_SETTINGS_HOST, {}, extra);
    if (host != nullptr && !host->wait_for_exit(default_timeout)) ADD_FAILURE() << "the host did not end";
    return host;
  }

  static std::vector<std::string> lines_containing(const std::string& text, std::string_view part) {
    auto lines = split_lines(text);
    std::erase_if(lines, [&](const std::string& line) { return line.find(part) == std::string::npos; });
    return lines;
  }
};

struct SetupFailureCase {
  const char* name;
  json window;
  std::string reason;
};

void PrintTo(const SetupFailureCase& failure, std::ostream* out) { *out << failure.name; }

class SetupFailureTest : public StartupTest, public ::testing::WithParamInterface<SetupFailureCase> {};

TEST_P(SetupFailureTest, AWindowThatCannotBeMadeEndsTheStartWith101AndOneLine) {
  auto* host = run_with_windows(json::array({GetParam().window}));
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->wait_for_exit(default_timeout), ExitStatus::exited(fatal_status));
  EXPECT_EQ(x11().windows_mapped_since_watch(), 0u);

  const auto stderr_text = host->captured_stderr();
  const auto reports = lines_containing(stderr_text, "Failed to setup app:");
  ASSERT_EQ(reports.size(), 1u) << stderr_text;
  EXPECT_TRUE(reports.front().ends_with("Failed to setup app: " + GetParam().reason)) << reports.front();
  // The loop stopped before anyone heard of ready, and it ends with no exit event.
  EXPECT_EQ(lifecycle_events(stderr_text), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SetupFailureTest,
    ::testing::Values(
        SetupFailureCase{"ALabelWithASpace",
                         {{"label", "main window"}},
                         "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`."},
        SetupFailureCase{"ADataAddress",
                         {{"url", "data:text/html,<p>hello</p>"}},
                         "data URLs are not supported without the `webview-data-url` feature."},
        SetupFailureCase{
            "AParentThatIsNotThere", {{"parent", "elsewhere"}}, "failed to find the parent window `elsewhere`"}),
    CaseName{});

TEST_F(StartupTest, WithNoWindowToOpenTheHostSaysSoAndEndsAsAfterItsLastWindow) {
  // The menu bar lives in the window on this desktop: a host left running without one
  // could never be quit.
  auto* host = run_with_windows(json::array({{{"create", false}}}));
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->wait_for_exit(default_timeout), ExitStatus::exited(0));
  EXPECT_EQ(x11().windows_mapped_since_watch(), 0u);

  const auto stderr_text = host->captured_stderr();
  EXPECT_EQ(lines_containing(stderr_text, "no window is set to open at start").size(), 1u) << stderr_text;
  EXPECT_EQ(lifecycle_events(stderr_text), (std::vector<std::string>{"ready", "exit-requested", "exit", "cleanup"}));
}

TEST_F(StartupTest, WithoutADisplayTheShippedHostEndsWith101AndOneLine) {
  Environment environment = this->environment();
  environment.erase("DISPLAY");
  const auto stderr_path = home().logs() / "without-display.stderr";
  auto host =
      ChildProcess::spawn({.executable = E2E_SHIPPED_HOST, .environment = environment, .stderr_path = stderr_path});
  ASSERT_TRUE(host) << host.error();
  EXPECT_EQ(host->wait_for_exit(default_timeout), ExitStatus::exited(fatal_status));
  const auto lines = split_lines(host->captured_stderr());
  ASSERT_EQ(lines.size(), 1u) << host->captured_stderr();
  EXPECT_NE(lines.front().find("cannot open a display"), std::string::npos) << lines.front();
}

}  // namespace
}  // namespace tovrel::e2e
