// The editing commands act on the text fields of the page, whether the page's own keys,
// the menu's keys or the Edit menu's items give them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "harness/wait.hpp"
#include "pages/menu_pages.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

constexpr const char* first_field_text = "Text of the first field";
// How long one question to the clipboard's owner may take.
constexpr std::chrono::seconds selection_timeout{5};

// The Edit menu's items in order: Undo, Redo, Cut, Copy, Paste, Select All.
constexpr unsigned edit_menu = 2;
constexpr MenuItemPosition undo_item{edit_menu, 0};
constexpr MenuItemPosition redo_item{edit_menu, 1};
constexpr MenuItemPosition copy_item{edit_menu, 3};
constexpr MenuItemPosition paste_item{edit_menu, 4};
constexpr MenuItemPosition select_all_item{edit_menu, 5};

class EditingTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    auto loaded = start_host(E2E_HOST, html_page(embedded::e2e_menu_fields_page()), "loaded");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, json({{"focused", "first"}}));
  }

  // Takes the page's field reports until `field` holds `value`.
  bool wait_for_field(const char* field, const std::string& value) {
    const json wanted{{"field", field}, {"value", value}};
    const auto deadline = std::chrono::steady_clock::now() + default_timeout;
    while (true) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      auto report = server().wait_for_report("input", left);
      if (!report) return false;
      if (*report == wanted) return true;
    }
  }
};

struct ClipboardRoute {
  const char* name;
  UserAction select_all;
  UserAction copy;
  UserAction paste;
};

const ClipboardRoute clipboard_routes[] = {
    {"PageKeys", {.keys = "ctrl+a"}, {.keys = "ctrl+c"}, {.keys = "ctrl+v"}},
    {"MenuKeys", {.keys = "ctrl+shift+a"}, {.keys = "ctrl+shift+c"}, {.keys = "ctrl+shift+v"}},
    {"EditMenuItems", {.menu_item = select_all_item}, {.menu_item = copy_item}, {.menu_item = paste_item}},
};

// Test names and failure messages show a case by its name.
void PrintTo(const ClipboardRoute& route, std::ostream* out) { *out << route.name; }

class CopyingBetweenFields : public EditingTest, public ::testing::WithParamInterface<ClipboardRoute> {};

TEST_P(CopyingBetweenFields, SelectAllCopyAndPasteCarryTheFirstFieldsTextIntoTheSecond) {
  const auto& route = GetParam();

  ASSERT_TRUE(perform(route.select_all));
  ASSERT_TRUE(perform(route.copy));
  // Nothing owned the clipboard on this fresh display before the copy.
  EXPECT_TRUE(wait_until([&] { return x11().selection_text("CLIPBOARD", selection_timeout) == first_field_text; },
                         default_timeout))
      << "the clipboard holds " << x11().selection_text("CLIPBOARD", selection_timeout).value_or("nothing");
  ASSERT_TRUE(input().send_keys(window(), "Tab"));
  ASSERT_TRUE(perform(route.paste));
  EXPECT_TRUE(wait_for_field("second", first_field_text));
}

INSTANTIATE_TEST_SUITE_P(Routes, CopyingBetweenFields, ::testing::ValuesIn(clipboard_routes), CaseName());

struct HistoryRoute {
  const char* name;
  UserAction undo;
  UserAction redo;
};

// Redo's menu key is Ctrl+Shift+Y, since Ctrl+Shift+Z is Undo's.
const HistoryRoute history_routes[] = {
    {"MenuKeys", {.keys = "ctrl+shift+z"}, {.keys = "ctrl+shift+y"}},
    {"EditMenuItems", {.menu_item = undo_item}, {.menu_item = redo_item}},
};

// Test names and failure messages show a case by its name.
void PrintTo(const HistoryRoute& route, std::ostream* out) { *out << route.name; }

class UndoingTyping : public EditingTest, public ::testing::WithParamInterface<HistoryRoute> {};

TEST_P(UndoingTyping, UndoRestoresTheReplacedTextAndRedoTypesItAgain) {
  ASSERT_TRUE(input().send_keys(window(), "ctrl+a n e w"));
  ASSERT_TRUE(wait_for_field("first", "new"));

  ASSERT_TRUE(perform(GetParam().undo));
  EXPECT_TRUE(wait_for_field("first", first_field_text));
  ASSERT_TRUE(perform(GetParam().redo));
  EXPECT_TRUE(wait_for_field("first", "new"));
}

INSTANTIATE_TEST_SUITE_P(Routes, UndoingTyping, ::testing::ValuesIn(history_routes), CaseName());

}  // namespace
}  // namespace tovrel::e2e
