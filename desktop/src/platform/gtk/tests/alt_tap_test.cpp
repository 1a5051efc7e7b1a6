#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gtk/alt_tap.hpp"

namespace tovrel::platform::gtk {
namespace {

enum class Kind { PressAlt, PressAltWithCtrl, ReleaseAlt, PressOther, ReleaseOther, Button, FocusLost, Replay };

struct Event {
  Kind kind;
  // For a replay: the index of the event the engine hands back.
  std::size_t replayed = 0;
};

// Plays the events, each key event with a stamp of its own, and notes which of
// them ended a tap, by their index.
std::vector<std::size_t> taps(const std::vector<Event>& events) {
  AltTap tap;
  std::vector<std::size_t> tapped;
  for (std::size_t at = 0; at < events.size(); ++at) {
    const std::size_t played = events[at].kind == Kind::Replay ? events[at].replayed : at;
    const Kind kind = events[played].kind;
    const bool is_alt = kind == Kind::PressAlt || kind == Kind::PressAltWithCtrl || kind == Kind::ReleaseAlt;
    const bool pressed = kind != Kind::ReleaseAlt && kind != Kind::ReleaseOther;
    const KeyStamp stamp{static_cast<std::uint32_t>(played), static_cast<std::uint16_t>(is_alt ? 64 : 28), pressed};
    const auto key = is_alt ? AltTap::Key::Alt : AltTap::Key::Other;
    bool ended = false;
    switch (kind) {
      case Kind::PressAlt:
      case Kind::PressAltWithCtrl:
      case Kind::PressOther: tap.did_press(key, kind == Kind::PressAltWithCtrl, stamp); break;
      case Kind::ReleaseAlt:
      case Kind::ReleaseOther: ended = tap.did_release(key, stamp); break;
      case Kind::Button: tap.did_press_button(); break;
      case Kind::FocusLost: tap.did_lose_focus(); break;
      case Kind::Replay: break;
    }
    if (ended) tapped.push_back(at);
  }
  return tapped;
}

TEST(AltTap, OnlyAltPressedAndReleasedAloneIsATap) {
  using enum Kind;
  struct Case {
    std::string name;
    std::vector<Event> events;
    std::vector<std::size_t> taps;
  };
  const Case cases[] = {
      {"a tap", {{PressAlt}, {ReleaseAlt}}, {1}},
      {"held long, the press repeating", {{PressAlt}, {PressAlt}, {PressAlt}, {ReleaseAlt}}, {3}},
      {"two taps", {{PressAlt}, {ReleaseAlt}, {PressAlt}, {ReleaseAlt}}, {1, 3}},
      {"Alt with a letter, as Meta", {{PressAlt}, {PressOther}, {ReleaseOther}, {ReleaseAlt}}, {}},
      {"the letter released after Alt", {{PressAlt}, {PressOther}, {ReleaseAlt}, {ReleaseOther}}, {}},
      {"a key released while Alt is down, pressed before it",
       {{PressOther}, {PressAlt}, {ReleaseOther}, {ReleaseAlt}},
       {3}},
      {"Ctrl+Alt", {{PressAltWithCtrl}, {ReleaseAlt}}, {}},
      {"AltGr, which is no Alt", {{PressOther}, {ReleaseOther}}, {}},
      {"a mouse button while Alt is down", {{PressAlt}, {Button}, {ReleaseAlt}}, {}},
      {"the window loses the keyboard", {{PressAlt}, {FocusLost}, {ReleaseAlt}}, {}},
      {"a release with no press seen", {{ReleaseAlt}}, {}},
      {"a tap after a cancelled one", {{PressAlt}, {Button}, {ReleaseAlt}, {PressAlt}, {ReleaseAlt}}, {4}},
      // Alt with a letter whose Alt the page left alone: the engine hands the press and
      // the release back after the letter.
      {"Alt handed back after Alt with a letter",
       {{PressAlt}, {PressOther}, {ReleaseOther}, {ReleaseAlt}, {Replay, 0}, {Replay, 3}},
       {}},
      {"a tap handed back", {{PressAlt}, {ReleaseAlt}, {Replay, 0}, {Replay, 1}}, {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(taps(c.events), c.taps) << c.name;
}

}  // namespace
}  // namespace tovrel::platform::gtk
