/*
 * Points a host at a page of the test's own server through one environment variable, then turns
 * what the page posts into either a JSON value or a recorded test failure.
 */
#include "harness/remote_page_test.hpp"

namespace tovrel::e2e {

ChildProcess* RemotePageTest::launch_host_at(const std::filesystem::path& host, std::string_view path) {
  return launch(host, {}, {{"TOVREL_TEST_REMOTE_URL", server().url(path)}});
}

std::optional<nlohmann::json> RemotePageTest::expect_report(std::string_view name, std::chrono::milliseconds timeout) {
  auto report = server().wait_for_report(name, timeout);
  if (!report) {
    ADD_FAILURE() << "the page did not report \"" << name << "\" in time";
    return std::nullopt;
  }
  // Reports may be plain strings or numbers, which go back unchanged.
  if (report->is_object() && report->contains("pageError")) {
    ADD_FAILURE() << "the page failed before reporting \"" << name << "\": " << report->at("pageError");
    return std::nullopt;
  }
  return report;
}

}  // namespace tovrel::e2e
