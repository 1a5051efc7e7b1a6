// Drags from another program onto the web view: the host takes every file drag
// itself, so the page sees neither the drag nor the drop and is not replaced by the
// file, while other drags (text, say) reach the page as usual.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/drag_source.hpp"
#include "harness/host_test.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

// Well inside the web view, below the menu bar.
constexpr WindowPoint inside_page{640, 400};

class DropTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(start_host(E2E_HOST, html_page(embedded::e2e_webview_drops_page()), "ready"));
    dropped_file_ = home().root() / "home" / "dropped file.txt";
    std::ofstream(dropped_file_) << "a file dragged onto the page\n";
  }

  Expected<DragOutcome> drag(const DragOffer& offer, DragEnd end) {
    return drag_into_window(x11().display_name(), window(), inside_page, offer, end, default_timeout);
  }

  // Where the page is and the drag events it has seen.
  std::optional<json> page_state() {
    if (!input().send_keys(window(), "h")) return std::nullopt;
    return expect_report("here");
  }

  json untouched_page() {
    return {{"href", server().url("/")}, {"dragenter", 0}, {"dragover", 0}, {"dragleave", 0}, {"drop", 0}};
  }

  std::filesystem::path dropped_file_;
};

TEST_F(DropTest, AFileDroppedOnThePageIsTakenByTheHostAndNeverReachesThePage) {
  auto outcome = drag(file_drag({dropped_file_.string()}), DragEnd::drop);
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_TRUE(outcome->accepted);
  EXPECT_EQ(outcome->action, "XdndActionCopy");
  EXPECT_TRUE(outcome->drop_taken);
  EXPECT_GE(outcome->data_requests, 1) << "the host never looked at the dragged files";
  EXPECT_EQ(page_state(), untouched_page());
}

TEST_F(DropTest, AFileDraggedAcrossThePageAndOutNeverReachesThePage) {
  auto outcome = drag(file_drag({dropped_file_.string()}), DragEnd::leave);
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_TRUE(outcome->accepted);
  EXPECT_EQ(outcome->action, "XdndActionCopy");
  EXPECT_EQ(page_state(), untouched_page());
}

TEST_F(DropTest, TextDroppedOnThePageReachesThePage) {
  auto outcome = drag(text_drag("text dragged onto the page"), DragEnd::drop);
  ASSERT_TRUE(outcome) << outcome.error();
  auto drop = expect_report("drop");
  ASSERT_TRUE(drop);
  EXPECT_EQ((*drop)["files"], 0);
  auto state = page_state();
  ASSERT_TRUE(state);
  EXPECT_EQ((*state)["href"], server().url("/"));
  EXPECT_GE((*state)["dragenter"], 1);
  EXPECT_EQ((*state)["drop"], 1);
}

}  // namespace
}  // namespace tovrel::e2e
