/*
 * Ties the retry schedule to the load that failed and numbers each try, so that a scheduled try
 * left from an earlier state no longer counts.
 */
#include "ui/shell/failed_load.hpp"

#include "ui/shell/host_pages.hpp"

namespace tovrel::ui {

std::optional<FailedLoad::ScheduledTry> FailedLoad::did_fail(const platform::LoadFailure& failure) {
  if (failure.kind == platform::LoadFailureKind::Stopped || failure.uri == host_page_address) return std::nullopt;
  failure_ = failure;
  // The token moves first, so the returned one is current and is_due rejects those handed out
  // before.
  return ScheduledTry{++current_token_, retry_.did_fail()};
}

void FailedLoad::did_commit(std::string_view uri) {
  if (uri == host_page_address) return;
  retry_.did_load();
  failure_.reset();
  ++current_token_;
}

FailedLoad::NetworkStep FailedLoad::did_change_network(bool available) {
  // Read before the call below, which overwrites it.
  const bool was_available = retry_.network_available();
  if (retry_.did_change_network(available) && failure_) return NetworkStep::TryNow;
  if (was_available && !available && failure_) return NetworkStep::ShowOffline;
  return NetworkStep::Nothing;
}

}  // namespace tovrel::ui
