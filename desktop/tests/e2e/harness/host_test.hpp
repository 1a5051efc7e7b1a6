#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "harness/desktop_test.hpp"

namespace tovrel::e2e {

// The base of tests that run a build of the host whose remote address is a page of
// the test's loopback server, which plays the remote web application.
class HostTest : public DesktopTest {
 protected:
  // How long a test watches for something that must not happen, such as a window
  // opening or a file being saved, once everything that could cause it has been done.
  // A faulty host shows it within a fraction of this; a correct one never fails
  // because of it, so the only price is time.
  static constexpr std::chrono::milliseconds quiet_period = std::chrono::seconds(3);

  // Starts `executable` on the page at `path` of the loopback server and waits for
  // the page's report `ready_report` and for the host's window. Returns the report's
  // value, or nothing (with a failure recorded) when the host, its window or the
  // report does not come. May be called again, with the same home, once the host
  // started before has ended.
  std::optional<nlohmann::json> start_host(const std::filesystem::path& executable, std::string_view path,
                                           std::string_view ready_report);

  // The host started last and its window; only valid after start_host succeeded.
  ChildProcess& host() { return *host_; }
  WindowId window() const { return window_; }

  // The next report called `name`, waiting up to the default timeout; records a
  // failure when none comes.
  std::optional<nlohmann::json> expect_report(std::string_view name);

 private:
  ChildProcess* host_ = nullptr;
  WindowId window_ = 0;
};

}  // namespace tovrel::e2e
