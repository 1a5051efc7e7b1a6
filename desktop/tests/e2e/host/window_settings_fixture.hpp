#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

#include "harness/host_test.hpp"
#include "pages/pages.hpp"

namespace tovrel::embedded {
// Reports "shown" once drawn, with {dark, stored}: whether the page is asked to draw
// dark, and the value it found in its local storage before storing "kept" there. Then
// reports "focused" once it has the keyboard focus.
std::span<const std::uint8_t> e2e_window_settings_page();
}  // namespace tovrel::embedded

namespace tovrel::e2e {

// Cases for the build of the host whose window list comes from the test: each entry of
// TOVREL_TEST_WINDOWS patches the host's own main window in the JSON form of its
// settings, so a case names only the keys it tries.
class WindowSettingsTest : public HostTest {
 protected:
  static Environment with_windows(const nlohmann::json& patches, Environment extra = {}) {
    extra["TOVREL_TEST_WINDOWS"] = patches.dump();
    return extra;
  }

  // Starts the host with those windows on the probe page and waits until it is drawn;
  // the value of its "shown" report.
  std::optional<nlohmann::json> start_with_windows(const nlohmann::json& patches, Environment extra = {}) {
    server().serve("/", html_page(embedded::e2e_window_settings_page()));
    return start_host(E2E_WINDOW_SETTINGS_HOST, "/", "shown", with_windows(patches, std::move(extra)));
  }
};

}  // namespace tovrel::e2e
