/*
 * Supplies a host variant whose context creation always returns an error, with both trace
 * callbacks left empty.
 */
#include "main/host_variant.hpp"

namespace tovrel::entry {
namespace {

Result<context::AppContext> fail_to_create_context(std::unique_ptr<context::Assets>) {
  return Error{"the test variant refuses to build its context"};
}

}  // namespace

const HostVariant& host_variant() {
  static const HostVariant variant{fail_to_create_context, {}, {}};
  return variant;
}

}  // namespace tovrel::entry
