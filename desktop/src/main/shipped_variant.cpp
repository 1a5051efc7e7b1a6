#include "context/access/access_list.hpp"
#include "context/compiled_remote_url.hpp"
#include "main/host_variant.hpp"

namespace tovrel::entry {
namespace {

Result<context::AppContext> create_shipped_context(std::unique_ptr<context::Assets> assets) {
  return context::create_context(std::move(assets), context::compiled_remote_url, context::make_access_authority());
}

}  // namespace

const HostVariant& host_variant() {
  // The host's own handler does nothing with any event.
  static const HostVariant variant{create_shipped_context, [](const ui::LifecycleEvent&, ui::LoopControl&) {}, {}};
  return variant;
}

}  // namespace tovrel::entry
