#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel::bridge {

// What makes a page the application's own content rather than a remote site.
// The defaults are the host's: its local content is served at
// "shell://localhost/", its front end is that local content (so the same
// address is the base of the relative-address rule), nothing overrides the
// local origin and the application registers no schemes of its own.
struct LocalContentRules {
  std::string local_content_address = "shell://localhost/";
  std::optional<std::string> local_origin_override;
  // The front end's address when it is a remote site; the base address of
  // the relative-address rule is then that site instead of the local content.
  std::optional<std::string> remote_frontend_address;
  std::vector<std::string> application_schemes;
};

// Whether a page at `url` counts as local. Anything that does not parse as an
// absolute URL is remote.
bool is_local(std::string_view url, const LocalContentRules& rules = {});

}  // namespace tovrel::bridge
