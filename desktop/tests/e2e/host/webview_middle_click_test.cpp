// A middle click over a page: a plain text field gets the primary selection, with a
// paste event that carries it, and the page still sees the button's own events.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

constexpr WindowPoint inside_page{640, 400};

struct Selection {
  const char* name;
  const char* text;
};

// Test names and failure messages show a case by its name.
void PrintTo(const Selection& selection, std::ostream* out) { *out << selection.name; }

// The text reaches the page as the script's data, never as its code.
const Selection selections[] = {
    {"PlainText", "primary text"},
    {"TextThatLooksLikeScript", "it's \"quoted\" \\ `${x}` ');alert(1);//</script>\nnext line"},
};

class MiddleClickTest : public HostTest, public ::testing::WithParamInterface<Selection> {};

TEST_P(MiddleClickTest, APlainFieldGetsThePrimarySelectionAndThePageTheButtonsEvents) {
  const std::string text = GetParam().text;
  ASSERT_TRUE(offer_selection("CLIPBOARD", "clipboard text"));
  ASSERT_TRUE(offer_selection("PRIMARY", text));
  ASSERT_TRUE(start_host(E2E_HOST, html_page(embedded::e2e_webview_middle_click_page()), "ready"));

  ASSERT_TRUE(input().click(window(), inside_page, MouseButton::middle));
  EXPECT_EQ(expect_report("mouse"), json({"mousedown:1", "mouseup:1", "auxclick:1"}));
  EXPECT_EQ(expect_report("field"), json({{"value", text}, {"pastes", {text}}, {"inputType", "insertFromPaste"}}));
  EXPECT_FALSE(server().wait_for_report("field", std::chrono::milliseconds(500))) << "the field changed again";
}

INSTANTIATE_TEST_SUITE_P(Selections, MiddleClickTest, ::testing::ValuesIn(selections), CaseName());

}  // namespace
}  // namespace tovrel::e2e
