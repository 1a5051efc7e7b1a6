/*
 * Builds the context from the environment's remote address, then replaces the first window's
 * new-window rule with one decoded from the environment before handing the context on. A rule that
 * is missing or fails to decode throws instead of coming back as an error Result.
 */
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "context/access/access_list.hpp"
#include "context/settings_values.hpp"
#include "lifecycle_trace.hpp"
#include "main/host_variant.hpp"
#include "test_remote_address.hpp"

namespace tovrel::entry {
namespace {

// The main window's new-window rule, in its JSON form, from
// TOVREL_TEST_NEW_WINDOW_RULE, so tests can try every rule on one build.
context::NewWindowRule rule_from_environment() {
  const char* text = std::getenv("TOVREL_TEST_NEW_WINDOW_RULE");
  if (text == nullptr) throw std::runtime_error("TOVREL_TEST_NEW_WINDOW_RULE is not set");
  context::NewWindowRule rule;
  // With exceptions turned off, malformed or empty text parses to a discarded value, so it is left
  // to decode to judge it.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (auto decoded = context::settings_values::decode(json, rule); !decoded) {
    throw std::runtime_error(decoded.error().message);
  }
  return rule;
}

Result<context::AppContext> create_new_window_context(std::unique_ptr<context::Assets> assets) {
  TOVREL_TRY(auto context, context::create_context(std::move(assets), test_variants::remote_address_from_environment(),
                                                   context::make_access_authority()));
  // front() needs at least one configured window; the rules of later windows stay as they were.
  context.config.application.windows.front().on_new_window = rule_from_environment();
  return context;
}

}  // namespace

const HostVariant& host_variant() {
  static const HostVariant variant{create_new_window_context, test_variants::trace_lifecycle_event,
                                   test_variants::trace_cleanup};
  return variant;
}

}  // namespace tovrel::entry
