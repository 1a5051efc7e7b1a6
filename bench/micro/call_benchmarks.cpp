// The work the host does on the main thread for one page call that its
// access list refuses: reading the request, classifying the caller and
// asking the gate, then the whole path from request to answer.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <variant>

#include "bridge/access/access_gate.hpp"
#include "bridge/invoke/channel_data_queue.hpp"
#include "bridge/invoke/command_router.hpp"
#include "bridge/invoke/invoker.hpp"
#include "bridge/invoke/scheme_request_parser.hpp"
#include "bridge/scripts/invoke_key.hpp"
#include "bridge/webview_registry.hpp"
#include "context/access/access_list.hpp"

namespace {

using namespace tovrel;

const std::string webview_label = "main";

// A refused call as the engine hands it over: the bridge's headers, those a
// page's fetch carries on this engine, and the empty arguments of a call
// without a payload.
platform::SchemeRequest refused_call(const std::string& invoke_key) {
  return {"POST",
          "ipc://localhost/plugin%3Awindow%7Ctitle",
          {{"Accept", "*/*"},
           {"Origin", "http://127.0.0.1:8080"},
           {"Referer", "http://127.0.0.1:8080/"},
           {"User-Agent",
            "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15"},
           {"Content-Type", "application/json"},
           {"Shell-Callback", "3735928559"},
           {"Shell-Error", "1234567890"},
           {"Shell-Invoke-Key", invoke_key}},
          platform::body_in_memory({'{', '}'})};
}

// Keeps the last script the host had it evaluate, the answer of a message.
class OneWebView final : public bridge::WebViewRegistry {
 public:
  std::vector<bridge::WebViewEntry> snapshot() const override { return {entry()}; }
  std::optional<bridge::WebViewEntry> find(std::string_view label) const override {
    if (label != webview_label) return std::nullopt;
    return entry();
  }
  const std::string& last_script() const { return last_script_; }

 private:
  bridge::WebViewEntry entry() const {
    return {webview_label, webview_label,
            [this](std::string evaluated, bridge::EvaluationDone) { last_script_ = std::move(evaluated); }};
  }
  mutable std::string last_script_;
};

struct CallFixture {
  std::string key = bridge::generate_invoke_key();
  bridge::KeyCheck key_matches = [this](std::string_view page_key) { return page_key == key; };
  context::AccessAuthority authority = context::make_access_authority();
  bridge::AccessGate gate{authority};
  platform::SchemeRequest request = refused_call(key);
};

struct InvokerFixture : CallFixture {
  bridge::CommandRouter router;
  bridge::ChannelDataQueue queue;
  OneWebView webviews;
  bridge::Invoker invoker{key, gate, router, queue, webviews};
};

void parse_call(benchmark::State& state) {
  const CallFixture fixture;
  for (auto _ : state) {
    auto call = bridge::parse_scheme_request(fixture.request, fixture.key_matches);
    benchmark::DoNotOptimize(call);
  }
}
BENCHMARK(parse_call);

void gate_call(benchmark::State& state) {
  const CallFixture fixture;
  auto call = std::get<bridge::BridgeCall>(bridge::parse_scheme_request(fixture.request, fixture.key_matches).value());
  call.window_label = call.webview_label = webview_label;
  for (auto _ : state) {
    const auto origin = fixture.gate.classify(call.url, call.url);
    auto decision = fixture.gate.check(call, origin);
    benchmark::DoNotOptimize(decision);
  }
}
BENCHMARK(gate_call);

// The figure with a goal: one call read, classified and refused.
void parse_and_gate_call(benchmark::State& state) {
  const CallFixture fixture;
  for (auto _ : state) {
    auto parsed = bridge::parse_scheme_request(fixture.request, fixture.key_matches);
    auto& call = std::get<bridge::BridgeCall>(parsed.value());
    call.window_label = call.webview_label = webview_label;
    const auto origin = fixture.gate.classify(call.url, call.url);
    auto decision = fixture.gate.check(call, origin);
    benchmark::DoNotOptimize(decision);
  }
}
BENCHMARK(parse_and_gate_call);

// Everything the host does between the engine's request and its answer,
// including the copy of the request that the engine's handoff makes.
void answer_refused_call(benchmark::State& state) {
  InvokerFixture fixture;
  int status = 0;
  for (auto _ : state) {
    fixture.invoker.handle_scheme_request(webview_label, fixture.request,
                                          [&status](platform::SchemeResponse response) { status = response.status; });
    benchmark::DoNotOptimize(status);
  }
  if (status != 200) state.SkipWithError("the refused call was not answered with status 200");
}
BENCHMARK(answer_refused_call);

// The same over the message transport: the envelope the bridge's script
// posts, read, refused and answered with a script.
void answer_refused_message(benchmark::State& state) {
  InvokerFixture fixture;
  const std::string envelope = R"({"cmd":"plugin:window|title","callback":3735928559,"error":1234567890,)"
                               R"("options":{"headers":{},"customProtocolIpcBlocked":true},"__SHELL_INVOKE_KEY__":")" +
                               fixture.key + R"(","frameUrl":"http://127.0.0.1:8080/","serializedPayload":"{}"})";
  for (auto _ : state) fixture.invoker.handle_script_message(webview_label, envelope, "http://127.0.0.1:8080/");
  if (fixture.webviews.last_script().find("runCallback(1234567890, ") == std::string::npos) {
    state.SkipWithError("the refused message was not answered through its error callback");
  }
}
BENCHMARK(answer_refused_message);

}  // namespace
