#include "harness/host_test.hpp"

namespace tovrel::e2e {

std::optional<nlohmann::json> HostTest::start_host(const std::filesystem::path& executable, std::string_view path,
                                                   std::string_view ready_report) {
  host_ = launch(executable, {}, {{"TOVREL_TEST_REMOTE_URL", server().url(path)}});
  if (host_ == nullptr) return std::nullopt;
  auto window = wait_for_window_of(*host_);
  if (!window) {
    ADD_FAILURE() << "the host showed no window";
    return std::nullopt;
  }
  window_ = *window;
  return expect_report(ready_report);
}

std::optional<nlohmann::json> HostTest::expect_report(std::string_view name) {
  auto report = server().wait_for_report(name, default_timeout);
  if (!report) ADD_FAILURE() << "the page sent no report \"" << name << "\"";
  return report;
}

}  // namespace tovrel::e2e
