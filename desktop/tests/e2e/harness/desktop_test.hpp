#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/child_process.hpp"
#include "harness/display.hpp"
#include "harness/hermetic_home.hpp"
#include "harness/loopback_server.hpp"
#include "harness/message_bus.hpp"
#include "harness/x11.hpp"
#include "harness/x11_input.hpp"

namespace tovrel::e2e {

// The base of every end-to-end test: a hermetic home, a loopback server, a private
// display with a window manager and a connection to it, all made for this test alone
// and ended with it, programs it launched first.
class DesktopTest : public ::testing::Test {
 protected:
  // Generous, because many tests may start web engines at once; no test measures it.
  static constexpr std::chrono::milliseconds default_timeout = std::chrono::seconds(30);

  void SetUp() override;
  // Shows what the launched programs wrote when a test failed.
  void TearDown() override;

  LoopbackServer& server() { return *server_; }
  X11Session& x11() { return *x11_; }
  const X11Input& input() const { return *input_; }
  const HermeticHome& home() const { return *home_; }

  // What launched programs run with: PATH, DISPLAY, HOME, the XDG directories, a
  // UTF-8 locale, a session bus address where no bus listens and the sanitizers'
  // options when the test has them, then `extra`, less the variables left out.
  // Nothing else of the test's own environment.
  Environment environment(const Environment& extra = {}) const;
  // Programs launched from now on run without the variable `name`, as on a system
  // that does not set it.
  void leave_out_of_environment(std::string name) { left_out_.push_back(std::move(name)); }

  // Starts a program on this test's display with its output captured; it is ended at
  // the latest when the test ends, and the pointer stays valid until then. Nothing
  // (and a recorded failure) when the program cannot be started.
  ChildProcess* launch(const std::filesystem::path& executable, std::vector<std::string> arguments = {},
                       const Environment& extra = {});

  // Starts a session bus of this test's own, which outlives every program launched,
  // and returns what a launch needs in `extra` to use it; nothing (and a recorded
  // failure) when the bus cannot start. Launches not given it have no session bus.
  std::optional<Environment> start_session_bus();

  // Makes an xclip, kept in the foreground so that the test ends it, the owner of
  // `selection` ("PRIMARY", "CLIPBOARD") with `text`; false when it does not hand the
  // text out in time.
  bool offer_selection(const std::string& selection, const std::string& text);

  // The first window `process` shows, or nothing if it shows none in time or ends.
  std::optional<WindowId> wait_for_window_of(ChildProcess& process,
                                             std::chrono::milliseconds timeout = default_timeout);

 private:
  // Declared in set-up order, so they end in the reverse one.
  std::optional<HermeticHome> home_;
  std::optional<LoopbackServer> server_;
  std::optional<VirtualDisplay> display_;
  std::optional<X11Session> x11_;
  std::optional<X11Input> input_;
  std::optional<MessageBus> session_bus_;
  std::deque<ChildProcess> launched_;
  std::vector<std::string> left_out_;
};

}  // namespace tovrel::e2e
