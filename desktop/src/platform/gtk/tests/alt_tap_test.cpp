#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gtk/alt_tap.hpp"

namespace tovrel::platform::gtk {
namespace {

enum class Event { PressAlt, PressAltWithCtrl, ReleaseAlt, PressOther, ReleaseOther, Button, FocusLost };

// Plays the events and notes which of them ended a tap, by their index.
std::vector<std::size_t> taps(const std::vector<Event>& events) {
  AltTap tap;
  std::vector<std::size_t> tapped;
  for (std::size_t at = 0; at < events.size(); ++at) {
    bool ended = false;
    switch (events[at]) {
      case Event::PressAlt: tap.did_press(AltTap::Key::Alt, false); break;
      case Event::PressAltWithCtrl: tap.did_press(AltTap::Key::Alt, true); break;
      case Event::ReleaseAlt: ended = tap.did_release(AltTap::Key::Alt); break;
      case Event::PressOther: tap.did_press(AltTap::Key::Other, false); break;
      case Event::ReleaseOther: ended = tap.did_release(AltTap::Key::Other); break;
      case Event::Button: tap.did_press_button(); break;
      case Event::FocusLost: tap.did_lose_focus(); break;
    }
    if (ended) tapped.push_back(at);
  }
  return tapped;
}

TEST(AltTap, OnlyAltPressedAndReleasedAloneIsATap) {
  using enum Event;
  struct Case {
    std::string name;
    std::vector<Event> events;
    std::vector<std::size_t> taps;
  };
  const Case cases[] = {
      {"a tap", {PressAlt, ReleaseAlt}, {1}},
      {"held long, the press repeating", {PressAlt, PressAlt, PressAlt, ReleaseAlt}, {3}},
      {"two taps", {PressAlt, ReleaseAlt, PressAlt, ReleaseAlt}, {1, 3}},
      {"Alt with a letter, as Meta", {PressAlt, PressOther, ReleaseOther, ReleaseAlt}, {}},
      {"the letter released after Alt", {PressAlt, PressOther, ReleaseAlt, ReleaseOther}, {}},
      {"a key released while Alt is down, pressed before it", {PressOther, PressAlt, ReleaseOther, ReleaseAlt}, {3}},
      {"Ctrl+Alt", {PressAltWithCtrl, ReleaseAlt}, {}},
      {"AltGr, which is no Alt", {PressOther, ReleaseOther}, {}},
      {"a mouse button while Alt is down", {PressAlt, Button, ReleaseAlt}, {}},
      {"the window loses the keyboard", {PressAlt, FocusLost, ReleaseAlt}, {}},
      {"a release with no press seen", {ReleaseAlt}, {}},
      {"a tap after a cancelled one", {PressAlt, Button, ReleaseAlt, PressAlt, ReleaseAlt}, {4}},
  };
  for (const auto& c : cases) EXPECT_EQ(taps(c.events), c.taps) << c.name;
}

}  // namespace
}  // namespace tovrel::platform::gtk
