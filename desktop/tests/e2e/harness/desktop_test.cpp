#include "harness/desktop_test.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "harness/wait.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit is for the programs these tests start, which keep it.
// In a test process serving HTTPS, GCC 12's leak checker crashes ("Tracer caught
// signal 11") reading the thread-local storage of threads that GIO's TLS module
// started, so the test processes themselves go without it.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace tovrel::e2e {
namespace {

// A sanitized build of a program reads its options, the leak suppressions among
// them, from these; without them its leak report at exit would fail every test.
constexpr const char* sanitizer_options[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"};

}  // namespace

void DesktopTest::SetUp() {
  auto home = HermeticHome::create();
  ASSERT_TRUE(home) << home.error();
  home_.emplace(std::move(*home));

  auto server = LoopbackServer::start();
  ASSERT_TRUE(server) << server.error();
  server_.emplace(std::move(*server));

  auto display = VirtualDisplay::start(environment(), home_->logs());
  ASSERT_TRUE(display) << display.error();
  display_.emplace(std::move(*display));

  auto session = X11Session::connect(display_->name());
  ASSERT_TRUE(session) << session.error();
  x11_.emplace(std::move(*session));
  input_.emplace(display_->name());
}

void DesktopTest::TearDown() {
  if (!HasFailure()) return;
  for (auto& process : launched_) {
    std::cout << "--- standard error of process " << process.pid() << ":\n" << process.captured_stderr() << "---\n";
  }
}

bool DesktopTest::offer_selection(const std::string& selection, const std::string& text) {
  const auto file = home_->root() / (selection + ".offered");
  std::ofstream(file) << text;
  const std::string name = selection == "PRIMARY" ? "primary" : "clipboard";
  if (launch("/usr/bin/xclip", {"-quiet", "-selection", name, "-i", file.string()}) == nullptr) return false;
  return wait_until([&] { return x11_->selection_text(selection, std::chrono::seconds(5)) == text; }, default_timeout);
}

Environment DesktopTest::environment(const Environment& extra) const {
  Environment result = home_->environment();
  const char* search_path = std::getenv("PATH");
  result["PATH"] = search_path != nullptr ? search_path : "/usr/bin:/bin";
  result["LANG"] = "C.UTF-8";
  // No session bus unless a test hands one on: left unset, GLib would start one by
  // X11 autolaunch where dbus-x11 is installed, and that bus would outlive the test.
  // Without a bus the host says so once, on standard error, and runs on.
  result["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (home_->root() / "no-session-bus").string();
  if (display_) result["DISPLAY"] = display_->name();
  for (const char* name : sanitizer_options) {
    if (const char* value = std::getenv(name)) result[name] = value;
  }
  for (const auto& [name, value] : extra) result[name] = value;
  for (const auto& name : left_out_) result.erase(name);
  return result;
}

ChildProcess* DesktopTest::launch(const std::filesystem::path& executable, std::vector<std::string> arguments,
                                  const Environment& extra) {
  auto log_stem = home_->logs() / (std::to_string(launched_.size()) + "-" + executable.filename().string());
  auto process = ChildProcess::spawn({
      .executable = executable,
      .arguments = std::move(arguments),
      .environment = environment(extra),
      .stdout_path = log_stem.string() + ".stdout",
      .stderr_path = log_stem.string() + ".stderr",
  });
  if (!process) {
    ADD_FAILURE() << process.error();
    return nullptr;
  }
  return &launched_.emplace_back(std::move(*process));
}

std::optional<Environment> DesktopTest::start_session_bus() {
  auto bus = MessageBus::start(home_->root(), "session-bus");
  if (!bus) {
    ADD_FAILURE() << bus.error();
    return std::nullopt;
  }
  session_bus_.emplace(std::move(*bus));
  return Environment{{"DBUS_SESSION_BUS_ADDRESS", session_bus_->address()}};
}

std::optional<WindowId> DesktopTest::wait_for_window_of(ChildProcess& process, std::chrono::milliseconds timeout) {
  std::optional<WindowId> found;
  wait_until(
      [&] {
        auto windows = x11_->windows_of(process.pid());
        if (!windows.empty()) found = windows.front();
        return found.has_value() || !process.running();
      },
      timeout);
  return found;
}

}  // namespace tovrel::e2e
