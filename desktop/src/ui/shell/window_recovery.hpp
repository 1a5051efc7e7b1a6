#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/events.hpp"
#include "ui/shell/crash_recovery.hpp"
#include "ui/shell/failed_load.hpp"

namespace tovrel::ui {

// One thing the window is to do about a page it could not show.
struct RecoveryAction {
  enum class Kind {
    // Show the host's page for a page that kept crashing.
    ShowCrashPage,
    // Show the host's page for the failed load; `address` is what its tries load.
    ShowFailurePage,
    // Reload what the web view shows.
    Reload,
    // Load the window's own address, as its first load did.
    LoadApp,
    // Load `address`, with no headers of the window's own.
    Load,
    // Come back with did_reach_try(token) once `delay_ms` is over.
    TryAfter,
    // Come back with did_reach_crash_reload once `delay_ms` is over.
    ReloadAfter,
  };
  Kind kind = Kind::Reload;
  std::uint32_t delay_ms = 0;
  std::string address{};
  FailedLoad::Token token = 0;

  // Which try a delay stands for is the class's own affair; what is done is not.
  bool operator==(const RecoveryAction& other) const {
    return kind == other.kind && delay_ms == other.delay_ms && address == other.address;
  }
};

using RecoveryActions = std::vector<RecoveryAction>;

// How one window gets back to its app: from a web process that ended, a load
// that failed and a network that went away, and which of the host's own
// pages stands in meanwhile. It takes what the web view, the system and the
// user report, and answers what the window is to do; the window carries that
// out and reports the timers it was asked to set when they are over. Portable,
// so every rule is tested without an engine.
//
// A failed address inside the app's origin is tried again as it is. Any other
// is never tried again: a frame or a link may have sent the window there, and
// trying it for ever would keep the window from its app. Its tries go to the
// app's own address.
class WindowRecovery {
 public:
  using Clock = CrashRecovery::Clock;

  // app_address: the window's own address, which its first load goes to.
  explicit WindowRecovery(std::string app_address);

  // A navigation the window allowed is about to start.
  void did_allow_navigation(std::string_view uri);
  void did_commit(std::string_view uri);
  void did_finish_load(Clock::time_point now);
  RecoveryActions did_fail_load(const platform::LoadFailure& failure);
  // shown_uri: what the web view shows, empty when it never loaded anything.
  RecoveryActions did_terminate_web_process(Clock::time_point now, std::string_view shown_uri);
  RecoveryActions did_change_network(bool available);
  // The user's reload.
  RecoveryActions did_ask_reload(std::string_view shown_uri);
  // A timer set by TryAfter or ReloadAfter is over.
  RecoveryActions did_reach_try(FailedLoad::Token token);
  RecoveryActions did_reach_crash_reload(std::string_view shown_uri);

  // The failed load the failure page stands for, while it does.
  const std::optional<platform::LoadFailure>& failure() const { return failed_load_.failure(); }
  bool network_available() const { return failed_load_.network_available(); }

 private:
  // The host's own pages, which stand in for one the window cannot show.
  enum class HostPage { None, Crashed, LoadFailed };

  RecoveryAction show_failure_page() const;
  RecoveryActions show_host_page() const;
  RecoveryActions try_failed_load_again();
  RecoveryAction reload_or_load_app(std::string_view shown_uri) const;
  // Where a try of the failed load goes, by the rule above.
  std::string retry_address() const;

  std::string app_address_;
  std::string app_origin_;
  CrashRecovery crash_recovery_;
  FailedLoad failed_load_;
  HostPage host_page_ = HostPage::None;
};

}  // namespace tovrel::ui
