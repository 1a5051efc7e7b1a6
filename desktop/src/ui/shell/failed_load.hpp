#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/seam/events.hpp"
#include "ui/shell/load_retry.hpp"

namespace tovrel::ui {

// A window's way back from a page it could not load: which load its error page
// stands for, when to try that load again, and which of the tries it scheduled
// still counts once another try or a load has overtaken them.
class FailedLoad {
 public:
  using Token = std::uint64_t;
  struct ScheduledTry {
    Token token = 0;
    std::uint32_t delay_ms = 0;
  };
  enum class NetworkStep { Nothing, TryNow, ShowOffline };

  // A main-frame load failed. Nothing when no error page is due: the load was
  // stopped on purpose, or it was the host's own page. Otherwise the page is
  // due and this is the next try to schedule.
  std::optional<ScheduledTry> did_fail(const platform::LoadFailure& failure);
  // Something other than the host's own page committed: the server answered.
  void did_commit(std::string_view uri);
  // The system's word on the network: try at once when it came back to a load
  // that waits, or let the page say the network is gone.
  NetworkStep did_change_network(bool available);
  // A try of the failed load starts now; the tries scheduled before no longer count.
  void did_start_try() { ++current_token_; }
  // Whether a scheduled try is still the one that counts.
  bool is_due(Token token) const { return failure_ && token == current_token_; }

  // The failed load while the error page stands for it.
  const std::optional<platform::LoadFailure>& failure() const { return failure_; }
  bool network_available() const { return retry_.network_available(); }

 private:
  LoadRetry retry_;
  std::optional<platform::LoadFailure> failure_;
  Token current_token_ = 0;
};

}  // namespace tovrel::ui
