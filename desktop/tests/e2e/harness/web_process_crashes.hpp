#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "harness/host_test.hpp"

namespace tovrel::e2e {

// A host whose page reports "beacon" each time it is shown, and the ways a test
// makes that page's web content process end and watches the host bring it back.
class WebProcessCrashTest : public HostTest {
 protected:
  // The host is still up with the one window it started with.
  void expect_window_kept();

  // Kills the page's process every time the page comes back, until the host stops
  // bringing it back: the page stays away for a quiet period, far longer than a host
  // waits between two tries. Returns how many times the process was killed, or
  // nothing (with a failure recorded) when the host never stops.
  std::optional<int> crash_until_the_host_gives_up();

  // Whether the window shows the host's error page now.
  bool error_page_shown();
  // Whether the window comes to show it in time; a failure is recorded if not.
  bool shows_error_page();

  // Presses the error page's button, which has the focus, and waits for the page to
  // come back. Presses again while it does not: the error page may still be loading.
  std::optional<nlohmann::json> retry_from_error_page();
};

}  // namespace tovrel::e2e
