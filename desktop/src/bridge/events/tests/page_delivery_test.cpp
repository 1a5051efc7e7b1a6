/*
 * Renders the page scripts and the event scripts in C++, then passes both to Node as one JSON
 * argument for a JavaScript scenario to run. This side judges the run only by its exit status and
 * its output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/events/event_scripts.hpp"
#include "bridge/scripts/tests/host_page_scripts.hpp"
#include "bridge/scripts/tests/node_runner.hpp"

namespace tovrel::bridge {
namespace {

using testing::read_text_file;

nlohmann::json host_page() { return testing::rendered_sources(testing::host_script_inputs()); }

// The listen and delivery scripts the host evaluates, run against the page
// scripts that receive them.
TEST(PageDelivery, ListenedEventsReachThePageCallbacks) {
  const std::uint32_t five_and_six[] = {5, 6};
  const std::uint32_t nine[] = {9};
  // The name constructor is a hard case: plain JavaScript objects inherit a member called that, so
  // a careless lookup by event name could find it instead of the listeners.
  const nlohmann::json events{
      {"listen_window_5", listen_script("ping", 5, EmitTarget::labelled(EmitTarget::Kind::Window, "main"), 77)},
      {"listen_any_6", listen_script("ping", 6, EmitTarget::any(), 78)},
      {"listen_constructor_9", listen_script("constructor", 9, EmitTarget::any(), 79)},
      {"deliver_ping_5_6", delivery_script("ping", R"({"n":1})", five_and_six)},
      {"deliver_constructor_9", delivery_script("constructor", "null", nine)},
  };
  const nlohmann::json pages{{"host", host_page()}, {"events", events}};
  const auto run = testing::run_node(
      {}, {read_text_file(TOVREL_FAKE_PAGE_JS), read_text_file(TOVREL_EVENT_SCENARIOS_JS), pages.dump()});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  // A scenario that prints FAILED but still exits with 0 must fail the test too.
  EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tovrel::bridge
