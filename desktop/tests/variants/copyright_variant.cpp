#include "context/access/access_list.hpp"
#include "lifecycle_trace.hpp"
#include "main/host_variant.hpp"
#include "test_remote_address.hpp"

namespace tovrel::entry {
namespace {

// The shipped configuration with a packaging copyright, which the shipped one
// leaves out, so tests can see where the About dialog shows it.
Result<context::AppContext> create_copyright_context(std::unique_ptr<context::Assets> assets) {
  TOVREL_TRY(auto context, context::create_context(std::move(assets), test_variants::remote_address_from_environment(),
                                                   context::make_access_authority()));
  context.config.packaging.copyright = "\u00a9 2026 Tovrel";
  return context;
}

}  // namespace

const HostVariant& host_variant() {
  static const HostVariant variant{create_copyright_context, test_variants::trace_lifecycle_event,
                                   test_variants::trace_cleanup};
  return variant;
}

}  // namespace tovrel::entry
