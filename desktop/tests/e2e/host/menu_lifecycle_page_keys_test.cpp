// Keys that a browser or a desktop program would take for itself belong to the page in
// the host: the menu binds its commands to Ctrl+Shift, and F10 opens no menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/host_test.hpp"
#include "harness/lifecycle_log.hpp"
#include "pages/menu_pages.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

struct PageKey {
  const char* keys;  // as typed, in xdotool's notation
  json seen;         // the key event the page gets
};

json key_event(const char* key, bool ctrl, bool shift = false) {
  return {{"key", key}, {"ctrl", ctrl}, {"shift", shift}, {"alt", false}};
}

// Reload goes first, so that a reload it caused would show in every later key's report.
const std::vector<PageKey> page_keys{
    {"ctrl+r", key_event("r", true)},
    {"F5", key_event("F5", false)},
    {"ctrl+w", key_event("w", true)},
    {"ctrl+q", key_event("q", true)},
    {"ctrl+n", key_event("n", true)},
    {"ctrl+t", key_event("t", true)},
    {"ctrl+c", key_event("c", true)},
    // The plus sign is a shifted key on this keyboard.
    {"ctrl+plus", key_event("+", true, true)},
    {"ctrl+minus", key_event("-", true)},
    {"F10", key_event("F10", false)},
    // Its report shows what the keys before it did.
    {"x", key_event("x", false)},
};

// The key event and the page's state, which a reload or a zoom would change.
json expected_report(const json& seen) {
  json report = seen;
  report.update({{"loads", 1}, {"width", 1280}, {"pixelRatio", 1}});
  return report;
}

using PageKeysTest = HostTest;

TEST_F(PageKeysTest, BrowserAndDesktopKeysReachThePageAndNeitherCloseQuitReloadNorZoom) {
  auto loaded = start_host(E2E_HOST, html_page(embedded::e2e_menu_keys_page()), "loaded");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(*loaded, json({{"loads", 1}, {"width", 1280}, {"pixelRatio", 1}}));

  // One key at a time: each report shows what the keys before it did, and a key that
  // ended the process or the window would leave the next one without a report.
  for (const auto& key : page_keys) {
    SCOPED_TRACE(key.keys);
    ASSERT_TRUE(input().send_keys(window(), key.keys));
    auto report = server().wait_for_report("key", default_timeout);
    ASSERT_TRUE(report) << "the page got no key event";
    EXPECT_EQ(*report, expected_report(key.seen));
  }

  EXPECT_TRUE(host().running());
  EXPECT_EQ(x11().windows_of(host().pid()), std::vector<WindowId>{window()});
  EXPECT_TRUE(x11().popups_of(host().pid()).empty()) << "a menu is open";
  EXPECT_FALSE(server().wait_for_report("loaded", std::chrono::milliseconds(0))) << "the page was loaded again";
  EXPECT_EQ(lifecycle_events(host().captured_stderr()), std::vector<std::string>{"ready"});
}

}  // namespace
}  // namespace tovrel::e2e
