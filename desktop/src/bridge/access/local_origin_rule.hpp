#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/url.hpp"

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

// The local-origin rule with its rules' addresses parsed once, since it runs for
// every page call.
class LocalOriginRule {
 public:
  explicit LocalOriginRule(const LocalContentRules& rules = {});

  // Whether a page at `url` counts as local. Anything that does not parse as
  // an absolute URL is remote.
  bool is_local(std::string_view url) const;

 private:
  bool classify(std::string_view url) const;

  mutable std::mutex last_lock_;
  mutable std::optional<std::string> last_url_;
  mutable bool last_local_ = false;

  std::optional<web::Url> local_content_;
  std::optional<web::Url> local_origin_override_;
  std::optional<web::Url> remote_frontend_;
  std::vector<std::string> application_schemes_;
};

inline bool is_local(std::string_view url, const LocalContentRules& rules = {}) {
  return LocalOriginRule(rules).is_local(url);
}

}  // namespace tovrel::bridge
