#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "web/pattern_automaton.hpp"

namespace tovrel::web::url_pattern {

enum class ComponentKind { Protocol, Username, Password, Hostname, Port, Pathname, Search, Hash };

// Whether the pattern's protocol is one of the special schemes (ftp, file,
// http, https, ws, wss). Their paths are "/"-separated and their queries
// encode "'"; other schemes have one opaque path.
enum class SchemeKind { Special, Other };

// One compiled component of a URL pattern, matched against the same
// component of a parsed URL.
class ComponentPattern {
 public:
  static Result<ComponentPattern> compile(std::string_view pattern, ComponentKind kind,
                                          SchemeKind scheme_kind = SchemeKind::Special);
  bool matches(std::string_view component) const { return automaton_.matches(component); }
  // For a protocol pattern: whether it accepts ftp, file, http, https, ws or wss.
  bool matches_a_special_scheme() const;

 private:
  Automaton automaton_;
};

}  // namespace tovrel::web::url_pattern
