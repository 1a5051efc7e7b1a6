/*
 * Turns a host into a reverse-DNS identifier by cutting it at dots and joining the labels last to
 * first, with a fixed result for IP addresses and hosts without labels.
 */
#include "context/identifier.hpp"

#include <vector>

#include "base/ascii.hpp"

namespace tovrel::context {
namespace {

constexpr std::string_view address_host_identifier = "com.tovrel.terminal.test";

bool is_ip_address(std::string_view host) {
  if (host.starts_with('[')) return true;
  return !host.empty() && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

std::string identifier_from_host(std::string_view host) {
  if (is_ip_address(host)) return std::string(address_host_identifier);
  std::vector<std::string_view> labels;
  while (!host.empty()) {
    const auto dot = host.find('.');
    if (const auto label = host.substr(0, dot); !label.empty()) labels.push_back(label);
    // Without a dot the rest is the last label, and removing it ends the loop.
    host.remove_prefix(dot == std::string_view::npos ? host.size() : dot + 1);
  }
  if (labels.empty()) return std::string(address_host_identifier);
  std::string identifier;
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
    if (!identifier.empty()) identifier += '.';
    identifier += to_ascii_lower(*label);
  }
  return identifier;
}

}  // namespace tovrel::context
