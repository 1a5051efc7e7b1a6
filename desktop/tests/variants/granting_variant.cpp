#include "context/access/access_list.hpp"
#include "lifecycle_trace.hpp"
#include "main/host_variant.hpp"
#include "test_remote_address.hpp"

namespace tovrel::entry {
namespace {

// The shipped list plus a grant of the event commands to loopback pages in
// the main window, so tests can watch events reach a page.
context::AccessAuthority granting_event_group() {
  auto authority = context::make_access_authority();
  for (const char* command :
       {"plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit", "plugin:event|emit_to"}) {
    context::GrantEntry grant;
    grant.context = context::GrantEntry::Remote{"http://127.0.0.1:*/*"};
    grant.window_patterns = {"main"};
    grant.webview_patterns = {"main"};
    authority.allowed[command].push_back(grant);
  }
  return authority;
}

Result<context::AppContext> create_granting_context(std::unique_ptr<context::Assets> assets) {
  return context::create_context(std::move(assets), test_variants::remote_address_from_environment(),
                                 granting_event_group());
}

}  // namespace

const HostVariant& host_variant() {
  static const HostVariant variant{create_granting_context, test_variants::trace_lifecycle_event,
                                   test_variants::trace_cleanup};
  return variant;
}

}  // namespace tovrel::entry
