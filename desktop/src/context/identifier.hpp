#pragma once

#include <string>
#include <string_view>

namespace tovrel::context {

// The application's reverse-DNS identifier, formed from the remote web
// application's host: "terminal.tovrel.com" gives "com.tovrel.terminal".
// Labels are lower-cased and empty ones (a trailing dot) dropped. A host that
// is an IP address, as in test builds against a loopback server, has no name
// to reverse, so it gives the fixed "com.tovrel.terminal.test".
std::string identifier_from_host(std::string_view host);

}  // namespace tovrel::context
