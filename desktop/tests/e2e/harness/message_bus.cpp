/*
 * Launches dbus-daemon as a child process and learns its address from the first line it prints to
 * a captured file. The address and the process then move together into the MessageBus.
 */
#include "message_bus.hpp"

#include <chrono>
#include <string>

#include "wait.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::chrono::seconds start_timeout{30};

}  // namespace

Expected<MessageBus> MessageBus::start(const std::filesystem::path& directory, std::string_view name) {
  auto executable = find_program("dbus-daemon");
  if (!executable) return Failure{"dbus-daemon is not installed"};
  // A name of "session" gives the socket "session" beside "session.address" and "session.stderr".
  const auto stem = directory / name;
  // The bus prints its address once it listens.
  auto daemon = ChildProcess::spawn({
      .executable = *executable,
      .arguments = {"--session", "--nofork", "--address=unix:path=" + stem.string(), "--print-address=1"},
      .stdout_path = stem.string() + ".address",
      .stderr_path = stem.string() + ".stderr",
  });
  if (!daemon) return Failure{daemon.error()};
  std::string printed;
  wait_until(
      [&] {
        printed = daemon->captured_stdout();
        return printed.find('\n') != std::string::npos || !daemon->running();
      },
      start_timeout);
  // Decides success by a complete line, so a timeout, an early exit and a half-written address all
  // count as failure.
  const auto end = printed.find('\n');
  if (end == std::string::npos) return Failure{"the message bus did not start: " + daemon->captured_stderr()};
  printed.resize(end);
  return MessageBus(std::move(*daemon), std::move(printed));
}

}  // namespace tovrel::e2e
