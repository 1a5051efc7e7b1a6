#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "harness/desktop_test.hpp"

namespace tovrel::e2e {

// A desktop test whose program under test shows one page of the loopback server as
// its remote web application, and whose checks read what that page reports.
class RemotePageTest : public DesktopTest {
 protected:
  // Starts `host` with the page at `path` as its remote address. The host reads that
  // address from TOVREL_TEST_REMOTE_URL, as the test builds of the host do.
  ChildProcess* launch_host_at(const std::filesystem::path& host, std::string_view path);

  // The next report called `name`, or nothing and a recorded failure when none comes
  // in time. A page that reports {"pageError": ...} instead failed on its own side,
  // which is recorded too, with the page's words.
  std::optional<nlohmann::json> expect_report(std::string_view name,
                                              std::chrono::milliseconds timeout = default_timeout);
};

}  // namespace tovrel::e2e
