// Keyboard, wheel and side-button input over the web view: no key or wheel zooms the
// page, though the page gets the events, and the mouse's back and forward buttons
// reach the page as its own mouse events and then move through its history.
#include <gtest/gtest.h>

#include "harness/host_test.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

// A point well inside the web view, below the menu bar, and one on the menu bar.
constexpr WindowPoint inside_page{640, 400};
constexpr WindowPoint on_menu_bar{2, 2};

json scale_of(const json& report) {
  json scale;
  for (const char* field : {"devicePixelRatio", "visualScale", "pageWidth"}) scale[field] = report[field];
  return scale;
}

class ZoomTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    auto ready = start_host(E2E_HOST, html_page(embedded::e2e_webview_input_page()), "ready");
    ASSERT_TRUE(ready);
    unzoomed_ = scale_of(*ready);
  }

  // Presses a plain key after the input under test and returns the scale the page
  // reports with it. The web view handles a window's keys one after another, and the
  // wheel before the keys that follow it, so by then any zoom the input caused has
  // reached the page.
  std::optional<json> scale_after_input() {
    if (!input().send_keys(window(), "x")) return std::nullopt;
    auto key = expect_report("key");
    if (!key) return std::nullopt;
    EXPECT_EQ((*key)["key"], "x");
    return scale_of(*key);
  }

  json unzoomed_;
};

struct ZoomKey {
  const char* keys;  // in xdotool's notation
  const char* key;   // what the page's keydown event calls it
};

constexpr ZoomKey zoom_keys[] = {
    {"ctrl+plus", "+"},   {"ctrl+equal", "="},       {"ctrl+minus", "-"},
    {"ctrl+KP_Add", "+"}, {"ctrl+KP_Subtract", "-"}, {"ctrl+0", "0"},
};

TEST_F(ZoomTest, ControlWithPlusOrMinusReachesThePageAndDoesNotZoom) {
  for (const auto& zoom_key : zoom_keys) {
    SCOPED_TRACE(zoom_key.keys);
    ASSERT_TRUE(input().send_keys(window(), zoom_key.keys));
    auto key = expect_report("key");
    ASSERT_TRUE(key);
    EXPECT_EQ((*key)["key"], zoom_key.key);
    EXPECT_EQ((*key)["ctrl"], true);
    EXPECT_EQ(scale_after_input(), unzoomed_);
  }
}

TEST_F(ZoomTest, ControlWithTheWheelReachesThePageAndDoesNotZoom) {
  for (auto button : {MouseButton::wheel_up, MouseButton::wheel_down}) {
    SCOPED_TRACE(static_cast<unsigned>(button));
    ASSERT_TRUE(input().click(window(), inside_page, button, {"ctrl"}));
    auto wheel = expect_report("wheel");
    ASSERT_TRUE(wheel);
    EXPECT_EQ((*wheel)["ctrl"], true);
    EXPECT_EQ(scale_after_input(), unzoomed_);
  }
}

// The modifiers as xdotool names the keys and as the DOM's mouse events report them.
constexpr std::pair<std::string_view, const char*> modifier_fields[] = {
    {"ctrl", "ctrlKey"}, {"shift", "shiftKey"}, {"alt", "altKey"}, {"super", "metaKey"}};

class SideButtonTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    auto ready = start_host(E2E_HOST, html_page(embedded::e2e_webview_side_buttons_page()), "ready");
    ASSERT_TRUE(ready);
    ASSERT_EQ(*ready, json({{"search", "?step=b"}, {"history", 2}}));
    // From outside the web view, so the page sees the pointer arrive wherever it was.
    ASSERT_TRUE(input().move_pointer(window(), on_menu_bar));
    ASSERT_TRUE(input().move_pointer(window(), inside_page));
    auto pointer = expect_report("pointer");
    ASSERT_TRUE(pointer);
    pointer_ = *pointer;
  }

  // Presses and releases `button` where the pointer is, with the modifier `held` (in
  // xdotool's notation, or none) down, and checks the page's events: a press and a
  // release with the DOM's number for the button, the pointer's place and the
  // modifiers, the button held only during the press.
  void press(MouseButton button, int dom_button, int held_mask, std::optional<std::string> held = {}) {
    std::vector<std::string> held_keys;
    if (held) held_keys.push_back(*held);
    ASSERT_TRUE(input().click(window(), inside_page, button, held_keys));
    for (const auto& [type, buttons] : {std::pair{"mousedown", held_mask}, std::pair{"mouseup", 0}}) {
      SCOPED_TRACE(type);
      auto event = expect_report(type);
      ASSERT_TRUE(event);
      EXPECT_EQ((*event)["button"], dom_button);
      EXPECT_EQ((*event)["buttons"], buttons);
      for (const char* field : {"clientX", "clientY", "screenX", "screenY", "pageX", "pageY"}) {
        EXPECT_EQ((*event)[field], pointer_[field]) << field;
      }
      EXPECT_EQ((*event)["detail"], 1);
      for (const char* flag : {"bubbles", "cancelable", "composed"}) EXPECT_EQ((*event)[flag], true) << flag;
      for (const auto& [key, modifier] : modifier_fields) {
        EXPECT_EQ((*event)[modifier], held == key) << modifier;
      }
    }
  }

  json pointer_;
};

TEST_F(SideButtonTest, BackAndForwardButtonsReachThePageAndMoveThroughItsHistory) {
  press(MouseButton::back, 3, 8);
  auto back = expect_report("popstate");
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["search"], "");

  press(MouseButton::forward, 4, 16, "shift");
  auto forward = expect_report("popstate");
  ASSERT_TRUE(forward);
  EXPECT_EQ((*forward)["search"], "?step=b");

  // One page event per press and per release, none from the native buttons too.
  ASSERT_TRUE(input().send_keys(window(), "h"));
  auto here = expect_report("here");
  ASSERT_TRUE(here);
  EXPECT_EQ(*here, json({{"search", "?step=b"}, {"mousedown", 2}, {"mouseup", 2}, {"popstate", 2}}));
}

TEST_F(SideButtonTest, ThePageCancellingTheReleaseKeepsItsPlaceInHistory) {
  ASSERT_TRUE(input().send_keys(window(), "c"));
  press(MouseButton::back, 3, 8);
  // The host goes back, if at all, when it hears how the release went, which is
  // before it takes the next key from the window.
  ASSERT_TRUE(input().send_keys(window(), "h"));
  auto here = expect_report("here");
  ASSERT_TRUE(here);
  EXPECT_EQ(*here, json({{"search", "?step=b"}, {"mousedown", 1}, {"mouseup", 1}, {"popstate", 0}}));
}

}  // namespace
}  // namespace tovrel::e2e
