#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "harness/loopback_server.hpp"
#include "pages/pages.hpp"

// The pages and scripts of the page-bridge and event tests, embedded at build time.
namespace tovrel::embedded {
// Helpers every bridge page loads from /bridge_probe.js (see the script).
std::span<const std::uint8_t> e2e_bridge_probe_script();
// Makes the calls listed at /calls.json and reports "calls".
std::span<const std::uint8_t> e2e_bridge_calls_page();
// Reports "globals" about its own bridge globals and what the page can do to them,
// then adds iframes of every kind (another origin's from /frames.json), each
// reporting "frame-globals"; /bridge_frame.html is the frame of an address.
std::span<const std::uint8_t> e2e_bridge_globals_page();
std::span<const std::uint8_t> e2e_bridge_frame_page();
// Makes calls by hand with the keys listed at /wrong_keys.json, from itself and
// from its iframe, then reports "first" and "second".
std::span<const std::uint8_t> e2e_bridge_wrong_key_page();
// One drag region over the whole page; reports "ready", "refusal" and "released".
std::span<const std::uint8_t> e2e_bridge_drag_page();
// Reports "ready", then sends calls far past the host's limit, with and without
// the key, as the test serves /go/keyed and /go/keyless, reporting each.
std::span<const std::uint8_t> e2e_bridge_large_bodies_page();
// Makes calls of raw bytes and of JSON text exactly at the host's limit and one
// byte past it; reports "limit".
std::span<const std::uint8_t> e2e_bridge_call_limit_page();
// Replaces every global and prototype the bridge could hand its key to, makes
// calls, then tries every string it caught as the key, itself and through
// /bridge_key_trial.html in an iframe of its own origin and of another; reports
// "hostile", and the frames "trial-same" and "trial-cross".
std::span<const std::uint8_t> e2e_bridge_hostile_page();
std::span<const std::uint8_t> e2e_bridge_hostile_script();
std::span<const std::uint8_t> e2e_bridge_key_trial_page();
// Replaces every function it can reach, calls the bridge over every path, has
// a frame of the kind its query names (blank, srcdoc, same) reopen the top
// document, calls again, and hunts for the key in all it caught; reports
// "sealed". /reopener.html is the same-origin frame.
std::span<const std::uint8_t> e2e_bridge_reopened_page();
std::span<const std::uint8_t> e2e_bridge_key_hunt_script();
std::span<const std::uint8_t> e2e_bridge_record_every_function_script();
// Sends call arguments with lone surrogates and deep nesting, and posts by hand
// JSON with numbers past a double's range; reports "edges".
std::span<const std::uint8_t> e2e_bridge_payload_edges_page();
}  // namespace tovrel::embedded

namespace tovrel::e2e {

// The transports a page call can take: the custom scheme, and the script message
// that a page falls back to for good once the scheme has failed it.
inline constexpr std::string_view scheme_transport = "scheme";
inline constexpr std::string_view message_transport = "message";

// Names the cases of a suite run over both transports after their transport.
inline std::string transport_name(const ::testing::TestParamInfo<std::string_view>& transport) {
  return std::string(transport.param);
}

// Serves a script of the bridge pages at `path`.
inline void serve_script(LoopbackServer& server, std::string path, std::span<const std::uint8_t> script) {
  server.serve(std::move(path),
               {.body = std::string(script.begin(), script.end()), .content_type = "text/javascript; charset=utf-8"});
}

// Serves the key hunt and the recorder of every function at their paths.
inline void serve_sealed_page_scripts(LoopbackServer& server) {
  serve_script(server, "/key_hunt.js", embedded::e2e_bridge_key_hunt_script());
  serve_script(server, "/record_every_function.js", embedded::e2e_bridge_record_every_function_script());
}

// Serves the probe script at /bridge_probe.js.
inline void serve_probe_script(LoopbackServer& server) {
  serve_script(server, "/bridge_probe.js", embedded::e2e_bridge_probe_script());
}

// Serves `page` at "/<transport>/<name>", where the probe script reads which
// transport to use, together with the probe script itself; returns the page's path.
inline std::string serve_bridge_page(LoopbackServer& server, std::string_view transport, std::string_view name,
                                     std::span<const std::uint8_t> page) {
  serve_probe_script(server);
  std::string path = std::string(1, '/').append(transport).append("/").append(name);
  // A policy that only reports: the page hears of each custom-scheme request
  // it makes itself as a violation event, which is how the probe counts them.
  TestPage served = html_page(page);
  served.headers.push_back({"Content-Security-Policy-Report-Only", "connect-src 'self'"});
  server.serve(path, std::move(served));
  return path;
}

// Serves `value` as a JSON document at `path`, for a page to fetch its case from.
inline void serve_json(LoopbackServer& server, std::string path, const nlohmann::json& value) {
  server.serve(std::move(path), {.body = value.dump(), .content_type = "application/json"});
}

}  // namespace tovrel::e2e
