/*
 * Supplies the host variant that builds its context from the access authority as it comes and a
 * remote address read from the environment, while lifecycle events and the clean-up are traced to
 * standard error.
 */
#include "context/access/access_list.hpp"
#include "lifecycle_trace.hpp"
#include "main/host_variant.hpp"
#include "test_remote_address.hpp"

namespace tovrel::entry {
namespace {

Result<context::AppContext> create_test_context(std::unique_ptr<context::Assets> assets) {
  return context::create_context(std::move(assets), test_variants::remote_address_from_environment(),
                                 context::make_access_authority());
}

}  // namespace

const HostVariant& host_variant() {
  static const HostVariant variant{create_test_context, test_variants::trace_lifecycle_event,
                                   test_variants::trace_cleanup};
  return variant;
}

}  // namespace tovrel::entry
