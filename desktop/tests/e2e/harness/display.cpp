#include "display.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "wait.hpp"
#include "x11.hpp"

namespace tovrel::e2e {
namespace {

constexpr std::chrono::seconds start_timeout{30};
// Fresh servers started when one's display cannot be used.
constexpr int start_attempts = 3;

class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }
  int get() const { return descriptor_; }
  void close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
};

// The X server writes its display number and a newline to this pipe once it accepts
// clients; end of file means it gave up.
std::optional<std::string> read_display_number(int descriptor) {
  const auto deadline = std::chrono::steady_clock::now() + start_timeout;
  std::string text;
  while (text.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd waiting{descriptor, POLLIN, 0};
    int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    std::array<char, 32> buffer{};
    auto count = read(descriptor, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return std::nullopt;
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  text.resize(text.find('\n'));
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return text;
}

// A display's processes write to files named after them and the try they belong to.
std::filesystem::path log_file(const std::filesystem::path& directory, const char* program, int attempt,
                               const char* stream) {
  return directory / (std::string(program) + "-" + std::to_string(attempt) + "." + stream);
}

Expected<ChildProcess> start_server(const Environment& environment, const std::filesystem::path& log_directory,
                                    int attempt, std::string& display_name) {
  auto executable = find_program("Xvfb");
  if (!executable) return Failure{"Xvfb is not installed"};
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return Failure{std::string("pipe: ") + strerror(errno)};
  FileDescriptor reading(ends[0]);
  FileDescriptor writing(ends[1]);

  // "-r": no key autorepeat. xdotool holds each key down for a moment, and on a
  // busy machine that moment can outlast the repeat delay; the page or a menu
  // would then get the key two or more times.
  auto server = ChildProcess::spawn({
      .executable = *executable,
      .arguments = {"-displayfd", std::to_string(writing.get()), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                    "-r"},
      .environment = environment,
      .stdout_path = log_file(log_directory, "xvfb", attempt, "stdout"),
      .stderr_path = log_file(log_directory, "xvfb", attempt, "stderr"),
      .inherited_descriptors = {writing.get()},
  });
  if (!server) return server;
  // Only the server may hold the writing end, or its exit would not end the read.
  writing.close();
  auto number = read_display_number(reading.get());
  if (!number) return Failure{"Xvfb did not report a display; it wrote: " + server->captured_stderr()};
  display_name = ":" + *number;
  return server;
}

Expected<ChildProcess> start_window_manager(Environment environment, const std::filesystem::path& log_directory,
                                            int attempt, const std::string& display_name) {
  // Now and then a server's first client cannot reach it under the number it
  // reported, as when an X server of another program on the machine answers under
  // the same number; the caller then starts a fresh one.
  auto session = X11Session::connect(display_name);
  if (!session) return Failure{session.error()};
  auto executable = find_program("openbox");
  if (!executable) return Failure{"openbox is not installed"};
  environment["DISPLAY"] = display_name;
  auto manager = ChildProcess::spawn({
      .executable = *executable,
      .arguments = {"--sm-disable"},
      .environment = std::move(environment),
      .stdout_path = log_file(log_directory, "openbox", attempt, "stdout"),
      .stderr_path = log_file(log_directory, "openbox", attempt, "stderr"),
  });
  if (!manager) return manager;
  if (!wait_until([&] { return session->window_manager_running() || !manager->running(); }, start_timeout) ||
      !manager->running()) {
    return Failure{"openbox did not take the screen: " + manager->captured_stderr()};
  }
  return manager;
}

}  // namespace

Expected<VirtualDisplay> VirtualDisplay::start(const Environment& environment,
                                               const std::filesystem::path& log_directory) {
  // A server whose display could not be used stays up until a later one could, so
  // that it keeps its display number and each fresh server takes another.
  std::vector<ChildProcess> unusable;
  std::string failures;
  for (int attempt = 1; attempt <= start_attempts; ++attempt) {
    failures += "\n  try " + std::to_string(attempt) + ": ";
    std::string name;
    auto server = start_server(environment, log_directory, attempt, name);
    if (!server) {
      failures += server.error();
      continue;
    }
    auto window_manager = start_window_manager(environment, log_directory, attempt, name);
    if (window_manager) return VirtualDisplay(std::move(name), std::move(*server), std::move(*window_manager));
    failures += window_manager.error() + "; Xvfb on " + name + " wrote: " + server->captured_stderr();
    unusable.push_back(std::move(*server));
  }
  return Failure{"no display came up in " + std::to_string(start_attempts) + " tries:" + failures};
}

}  // namespace tovrel::e2e
