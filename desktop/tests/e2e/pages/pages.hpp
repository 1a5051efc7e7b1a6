#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "harness/loopback_server.hpp"

// The pages and scripts that tests serve, embedded at build time into the harness.
namespace tovrel::embedded {
// Defines report(name, value) for pages; the loopback server serves it itself.
std::span<const std::uint8_t> e2e_report_script();
// Defines checkpoint(name, sequence, value) for pages; served by the server too.
std::span<const std::uint8_t> e2e_checkpoint_script();
// Reports "viewport": the page's innerWidth and innerHeight once it is drawn.
std::span<const std::uint8_t> e2e_viewport_page();
// Reports "loaded" with the viewport size, then "key" for every key pressed other
// than a lone modifier.
std::span<const std::uint8_t> e2e_keys_page();
// The loopback server's TLS certificate and its private key, as PEM (fixture/tls).
std::span<const std::uint8_t> e2e_test_certificate();
std::span<const std::uint8_t> e2e_test_certificate_key();
}  // namespace tovrel::embedded

namespace tovrel::e2e {

inline TestPage html_page(std::span<const std::uint8_t> bytes) {
  return {.body = std::string(bytes.begin(), bytes.end())};
}

}  // namespace tovrel::e2e
