#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expected.hpp"

namespace tovrel::e2e {

struct TestPage {
  std::string body{};
  std::string content_type = "text/html; charset=utf-8";
  // Sent after the server's own headers and replacing any of the same name.
  std::vector<std::pair<std::string, std::string>> headers{};
};

// An HTTP server on 127.0.0.1 with a port the system picks, running on a thread of its
// own, that serves the test's pages and collects what they report. Over HTTPS it shows
// the harness's test certificate (fixture/tls), which no system trusts by itself.
//
// Pages report with the script served at report_script_path:
//   <script src="/harness/report.js"></script>
//   <script>report("viewport", {width: innerWidth, height: innerHeight});</script>
// which POSTs {"name": ..., "value": ...} as JSON to report_path.
//
// Pages that must wait for the test load /harness/checkpoint.js after it:
//   await checkpoint("loads", 3, {loads: 300});
// reports "loads" and waits until the test calls pass_checkpoint("loads", 3).
//
// Every answer carries "Cache-Control: no-store" (a reload fetches the page again) and
// "Access-Control-Allow-Origin: *" (pages of other origins may report too).
class LoopbackServer {
 public:
  static constexpr std::string_view report_path = "/report";
  static constexpr std::string_view report_script_path = "/harness/report.js";
  static constexpr std::string_view checkpoint_script_path = "/harness/checkpoint.js";

  enum class Transport { Http, Https };

  static Expected<LoopbackServer> start(Transport transport = Transport::Http);

  LoopbackServer(LoopbackServer&&) noexcept;
  LoopbackServer& operator=(LoopbackServer&&) noexcept;
  ~LoopbackServer();

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>" (or https) followed by `path`.
  std::string url(std::string_view path = "/") const;

  // Goes down as a server that stopped would: the connections open now are closed and
  // new ones are refused, while the port stays held for resume(). Pages and reports
  // are kept. Returns the port.
  Expected<std::uint16_t> pause();
  // Answers again, on the same port.
  Expected<std::uint16_t> resume();

  // Serves `page` at `path` (no query) from now on, replacing an earlier page there.
  void serve(std::string path, TestPage page);

  // Lets pages waiting at checkpoint `name` number `sequence` go on.
  void pass_checkpoint(std::string_view name, int sequence);

  // Takes the oldest report called `name` not yet taken, waiting up to `timeout` for
  // one to arrive; a page that reports the same name again yields one value per call.
  std::optional<nlohmann::json> wait_for_report(std::string_view name, std::chrono::milliseconds timeout);

  // Takes the oldest request for `path` (no query) not yet taken, of any method and
  // whatever its answer, waiting up to `timeout` for one to arrive. False when none
  // came: for a file a page must never fetch, that is the sign it was not fetched.
  bool wait_for_request(std::string_view path, std::chrono::milliseconds timeout);

 private:
  class Worker;
  explicit LoopbackServer(std::unique_ptr<Worker> worker);

  std::unique_ptr<Worker> worker_;
};

}  // namespace tovrel::e2e
