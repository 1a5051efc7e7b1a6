// A middle click over a page: a plain text field gets the primary selection, with a
// paste event that carries it, and the page still sees the button's own events.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

constexpr WindowPoint inside_page{640, 400};

using MiddleClickTest = HostTest;

TEST_F(MiddleClickTest, APlainFieldGetsThePrimarySelectionAndThePageTheButtonsEvents) {
  ASSERT_TRUE(offer_selection("CLIPBOARD", "clipboard text"));
  ASSERT_TRUE(offer_selection("PRIMARY", "primary text"));
  ASSERT_TRUE(start_host(E2E_HOST, html_page(embedded::e2e_webview_middle_click_page()), "ready"));

  ASSERT_TRUE(input().click(window(), inside_page, MouseButton::middle));
  EXPECT_EQ(expect_report("mouse"), json({"mousedown:1", "mouseup:1", "auxclick:1"}));
  EXPECT_EQ(expect_report("field"),
            json({{"value", "primary text"}, {"pastes", {"primary text"}}, {"inputType", "insertFromPaste"}}));
  EXPECT_FALSE(server().wait_for_report("field", std::chrono::milliseconds(500))) << "the field changed again";
}

}  // namespace
}  // namespace tovrel::e2e
