/*
 * Compiles a URL pattern string into eight component patterns and tests URLs against them. Parsing
 * splits the string, drops a port that is the protocol's default, then compiles the components in
 * order, the protocol deciding how later ones are read. Matching hands each value of a parsed URL
 * to the component pattern at the same index and stops at the first mismatch.
 */
#include "web/url_pattern.hpp"

#include <optional>

#include "base/ascii.hpp"
#include "web/url_pattern_string.hpp"

namespace tovrel::web {
namespace {

using url_pattern::ComponentKind;
using url_pattern::ComponentPattern;

// Protocol must come first: parse learns the scheme kind from it before compiling the hostname,
// pathname and search.
constexpr std::array component_kinds{ComponentKind::Protocol, ComponentKind::Username, ComponentKind::Password,
                                     ComponentKind::Hostname, ComponentKind::Port,     ComponentKind::Pathname,
                                     ComponentKind::Search,   ComponentKind::Hash};

// A port pattern that spells out the protocol's default port means "no
// port", since parsed URLs drop their default port.
bool names_default_port(std::string_view protocol, std::string_view port) {
  const auto protocol_port = default_port(to_ascii_lower(protocol));
  return protocol_port && port == std::to_string(*protocol_port);
}

}  // namespace

Result<UrlPattern> UrlPattern::parse(std::string_view pattern) {
  TOVREL_TRY(auto strings, url_pattern::split_pattern_string(pattern));
  auto& port = strings[static_cast<std::size_t>(ComponentKind::Port)];
  // The dereference relies on split_pattern_string giving a protocol whenever it gives a port.
  if (port && names_default_port(*strings[static_cast<std::size_t>(ComponentKind::Protocol)], *port)) {
    port = "";
  }

  std::array<ComponentPattern, 8> components;
  url_pattern::SchemeKind scheme_kind = url_pattern::SchemeKind::Special;
  for (const ComponentKind kind : component_kinds) {
    const auto index = static_cast<std::size_t>(kind);
    // A component the split left unset becomes "*" and accepts any value.
    TOVREL_TRY(components[index], ComponentPattern::compile(strings[index].value_or("*"), kind, scheme_kind));
    if (kind == ComponentKind::Protocol && !components[index].matches_a_special_scheme()) {
      scheme_kind = url_pattern::SchemeKind::Other;
    }
  }
  return UrlPattern(std::move(components));
}

bool UrlPattern::matches(std::string_view url) const {
  const auto parsed = parse_url(url);
  return parsed && matches(*parsed);
}

bool UrlPattern::matches(const Url& url) const {
  // Named locals, because values holds only views, which would dangle if they pointed at
  // temporaries.
  const std::string port = url.port ? std::to_string(*url.port) : "";
  const std::string search = url.query.value_or("");
  const std::string hash = url.fragment.value_or("");
  // The order must follow the numeric values of ComponentKind, which index this array and
  // components_.
  const std::array<std::string_view, 8> values{url.scheme, url.username, url.password, url.host,
                                               port,       url.path,     search,       hash};
  for (const ComponentKind kind : component_kinds) {
    const auto index = static_cast<std::size_t>(kind);
    if (!components_[index].matches(values[index])) return false;
  }
  return true;
}

}  // namespace tovrel::web
