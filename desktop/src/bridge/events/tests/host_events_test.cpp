/*
 * Pins down the JSON text of the host's event payloads and the names of the drag events. Payloads
 * are built while the table is set up, then dumped and compared as strings, so key order and
 * number form count as much as the values do.
 */
#include "bridge/events/host_events.hpp"

#include <gtest/gtest.h>

namespace tovrel::bridge {
namespace {

// Expected keys are in alphabetical order because nlohmann::json sorts object members, which puts
// height before width. Drag positions are floating point and dump as 10.0, while window positions
// are integers and dump as -20.
TEST(HostEventPayloads, HaveTheirJsonForms) {
  struct Case {
    const char* what;
    nlohmann::json payload;
    const char* json;
  };
  // The phase decides which fields survive, whatever the input holds: Over drops the path /a, and
  // Leave drops the position as well and gives null.
  const Case cases[] = {
      {"resize", resize_payload({2560, 1600}), R"({"height":1600,"width":2560})"},
      {"move", move_payload({-20, 40}), R"({"x":-20,"y":40})"},
      {"scale change", scale_change_payload(2.0, {2560, 1600}),
       R"({"scaleFactor":2.0,"size":{"height":1600,"width":2560}})"},
      {"dark theme", theme_changed_payload(Theme::Dark), R"("dark")"},
      {"light theme", theme_changed_payload(Theme::Light), R"("light")"},
      {"created", created_payload("main"), R"({"label":"main"})"},
      {"drag enter", drag_payload({platform::DragPhase::Enter, {"/a", "/b c"}, 10, -5}),
       R"({"paths":["/a","/b c"],"position":{"x":10.0,"y":-5.0}})"},
      {"drag enter without paths", drag_payload({platform::DragPhase::Enter, {}, 0, 0}),
       R"({"position":{"x":0.0,"y":0.0}})"},
      {"drag over never has paths", drag_payload({platform::DragPhase::Over, {"/a"}, 1, 2}),
       R"({"position":{"x":1.0,"y":2.0}})"},
      {"drop", drag_payload({platform::DragPhase::Drop, {"/a"}, 3, 4}),
       R"({"paths":["/a"],"position":{"x":3.0,"y":4.0}})"},
      {"drag leave", drag_payload({platform::DragPhase::Leave, {"/a"}, 3, 4}), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.payload.dump(), c.json) << c.what;
}

TEST(HostEventPayloads, DragPhasesHaveTheirNames) {
  EXPECT_EQ(drag_event_name(platform::DragPhase::Enter), "shell://drag-enter");
  EXPECT_EQ(drag_event_name(platform::DragPhase::Over), "shell://drag-over");
  EXPECT_EQ(drag_event_name(platform::DragPhase::Drop), "shell://drag-drop");
  EXPECT_EQ(drag_event_name(platform::DragPhase::Leave), "shell://drag-leave");
}

}  // namespace
}  // namespace tovrel::bridge
