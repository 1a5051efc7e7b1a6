#include "ui/shell/window_recovery.hpp"

#include <utility>

#include "content/webview_origin.hpp"
#include "ui/shell/host_pages.hpp"

namespace tovrel::ui {
namespace {

using Kind = RecoveryAction::Kind;

// Opaque origins are all written alike, and no two are the same origin.
constexpr std::string_view opaque_origin = "null";

}  // namespace

WindowRecovery::WindowRecovery(std::string app_address)
    : app_address_(std::move(app_address)), app_origin_(content::webview_origin(app_address_)) {}

void WindowRecovery::did_allow_navigation(std::string_view uri) {
  if (host_page_ == HostPage::Crashed && uri != host_page_address) {
    // Leaving the crash page is the user's retry: start counting afresh.
    host_page_ = HostPage::None;
    crash_recovery_.reset();
  }
}

void WindowRecovery::did_commit(std::string_view uri) {
  failed_load_.did_commit(uri);
  if (host_page_ == HostPage::LoadFailed && !failed_load_.failure()) host_page_ = HostPage::None;
}

void WindowRecovery::did_finish_load(Clock::time_point now) { crash_recovery_.did_finish_load(now); }

RecoveryActions WindowRecovery::did_fail_load(const platform::LoadFailure& failure) {
  const auto next_try = failed_load_.did_fail(failure);
  if (!next_try) return {};
  host_page_ = HostPage::LoadFailed;
  return {show_failure_page(), {Kind::TryAfter, next_try->delay_ms, {}, next_try->token}};
}

RecoveryActions WindowRecovery::did_terminate_web_process(Clock::time_point now, std::string_view shown_uri) {
  // A host page's own process ended. The page goes back up, and with it the
  // retry: reloading would start the crashing page again without the user asking.
  if (host_page_ != HostPage::None) return show_host_page();
  const auto decision = crash_recovery_.did_terminate(now);
  if (decision.action == CrashRecovery::Decision::Action::ShowErrorPage) {
    host_page_ = HostPage::Crashed;
    return show_host_page();
  }
  if (decision.delay_ms == 0) return {reload_or_load_app(shown_uri)};
  return {{Kind::ReloadAfter, decision.delay_ms}};
}

RecoveryActions WindowRecovery::did_change_network(bool available) {
  switch (failed_load_.did_change_network(available)) {
    case FailedLoad::NetworkStep::TryNow: return try_failed_load_again();
    case FailedLoad::NetworkStep::ShowOffline:
      if (host_page_ == HostPage::LoadFailed) return {show_failure_page()};
      return {};
    case FailedLoad::NetworkStep::Nothing: return {};
  }
  return {};
}

RecoveryActions WindowRecovery::did_ask_reload(std::string_view shown_uri) {
  // The host's own pages stand in for the app, so reloading one means trying
  // the app again; with nothing loaded yet there is nothing to reload.
  if (host_page_ == HostPage::LoadFailed) return try_failed_load_again();
  if (host_page_ == HostPage::Crashed) return {{Kind::LoadApp}};
  return {reload_or_load_app(shown_uri)};
}

RecoveryActions WindowRecovery::did_reach_try(FailedLoad::Token token) {
  if (!failed_load_.is_due(token)) return {};
  return try_failed_load_again();
}

RecoveryActions WindowRecovery::did_reach_crash_reload(std::string_view shown_uri) {
  return {reload_or_load_app(shown_uri)};
}

RecoveryAction WindowRecovery::show_failure_page() const { return {Kind::ShowFailurePage, 0, retry_address()}; }

RecoveryActions WindowRecovery::show_host_page() const {
  switch (host_page_) {
    case HostPage::None: return {};
    case HostPage::Crashed: return {{Kind::ShowCrashPage}};
    case HostPage::LoadFailed: return {show_failure_page()};
  }
  return {};
}

RecoveryActions WindowRecovery::try_failed_load_again() {
  if (!failed_load_.failure()) return {};
  const std::string address = retry_address();
  failed_load_.did_start_try();
  if (address == app_address_) return {{Kind::LoadApp}};
  return {{Kind::Load, 0, address}};
}

RecoveryAction WindowRecovery::reload_or_load_app(std::string_view shown_uri) const {
  return {shown_uri.empty() ? Kind::LoadApp : Kind::Reload};
}

std::string WindowRecovery::retry_address() const {
  const auto& failure = failed_load_.failure();
  if (!failure || app_origin_ == opaque_origin) return app_address_;
  return content::webview_origin(failure->uri) == app_origin_ ? failure->uri : app_address_;
}

}  // namespace tovrel::ui
