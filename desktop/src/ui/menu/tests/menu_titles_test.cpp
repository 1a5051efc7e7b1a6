#include <gtest/gtest.h>

#include <string>

#include "ui/menu/menu_titles.hpp"

namespace tovrel::ui {
namespace {

TEST(MenuTitles, MnemonicMarksAreStripped) {
  struct Case {
    std::string title;
    std::string shown;
  };
  const Case cases[] = {
      {"Cu&t", "Cut"},                              // a mark before a letter goes
      {"Select &All", "Select All"},                // also inside the text
      {"R&&D", "R&D"},                              // a doubled mark is a literal "&"
      {"&&&x", "&x"},                               // a literal "&", then a mark
      {"Tail&", "Tail"},                            // a mark at the very end goes
      {"&", ""},                                    // which may be all there is
      {"&\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // a mark before a character of several bytes
      {"Zoom", "Zoom"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(strip_mnemonics(c.title), c.shown) << c.title;
}

}  // namespace
}  // namespace tovrel::ui
