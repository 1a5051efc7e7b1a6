#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/menu/menu_titles.hpp"

namespace tovrel::ui {
namespace {

TEST(MenuTitles, MarksAreReadOutOfTheTitle) {
  struct Case {
    std::string title;
    std::string shown;
    std::optional<std::size_t> mnemonic;
  };
  const Case cases[] = {
      {"Cu&t", "Cut", 2},                                         // a mark before a letter goes
      {"Select &All", "Select All", 7},                           // also inside the text
      {"R&&D", "R&D", std::nullopt},                              // a doubled mark is a literal "&"
      {"&&&x", "&x", 1},                                          // a literal "&", then a mark
      {"Tail&", "Tail", std::nullopt},                            // a mark at the very end goes
      {"&", "", std::nullopt},                                    // which may be all there is
      {"&\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", std::nullopt},  // no key of its own to type
      {"&1 &Two", "1 Two", 0},                                    // the first mark counts
      {"&-&Go", "-Go", 1},                                        // a mark on no letter picks nothing
      {"Zoom", "Zoom", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_mnemonic_marks(c.title), (ShownTitle{c.shown, c.mnemonic})) << c.title;
}

TEST(MenuTitles, AnUnmarkedTitleTakesItsFirstFreeLetter) {
  struct Case {
    std::string title;
    std::string taken;
    std::string marked;
    std::string taken_after;
  };
  const Case cases[] = {
      {"Undo", "", "&Undo", "u"},
      {"Maximize", "m", "M&aximize", "ma"},                        // the first letter is another item's
      {"Quit R&&D", "quit", "Quit &R&&D", "quitr"},                // a literal "&" is skipped over
      {"Cu&t", "", "Cu&t", ""},                                    // a marked title keeps its mark
      {"\xc3\xa9t\xc3\xa9 2", "t", "\xc3\xa9t\xc3\xa9 &2", "t2"},  // only ASCII letters and digits are keys
      {"ab", "ab", "ab", "ab"},                                    // nothing left to pick
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    std::string taken = c.taken;
    EXPECT_EQ(with_free_mnemonic(c.title, taken), c.marked) << c.title;
    EXPECT_EQ(taken, c.taken_after) << c.title;
  }
}

}  // namespace
}  // namespace tovrel::ui
