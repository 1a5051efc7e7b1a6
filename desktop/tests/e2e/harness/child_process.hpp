#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "expected.hpp"

namespace tovrel::e2e {

// How a child process ended: its exit code, or the signal that killed it.
struct ExitStatus {
  enum class Kind { exited, killed_by_signal };
  Kind kind = Kind::exited;
  int value = 0;

  static ExitStatus exited(int code) { return {Kind::exited, code}; }
  static ExitStatus killed_by(int signal) { return {Kind::killed_by_signal, signal}; }
  bool operator==(const ExitStatus&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// The child's whole environment: nothing of the test process leaks in unless added.
using Environment = std::map<std::string, std::string>;

struct SpawnOptions {
  std::filesystem::path executable{};
  std::vector<std::string> arguments{};  // after argv[0], which is the executable's path
  Environment environment{};
  std::filesystem::path stdout_path{};  // empty: /dev/null
  std::filesystem::path stderr_path{};  // empty: /dev/null
  // Descriptors of the test process handed to the child under the same numbers.
  std::vector<int> inherited_descriptors{};
};

// One process started without a shell. Whatever is still running when the object goes
// away is asked to stop, then killed, and always reaped; and the kernel kills it when
// the thread that started it ends, so no test leaves a process behind whatever way it
// ends, even killed at its time-out. Start processes from the test's own thread.
class ChildProcess {
 public:
  static Expected<ChildProcess> spawn(SpawnOptions options);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool running();
  // The exit status once the process has ended, or nothing if it is still running
  // when `timeout` passes.
  std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);
  // SIGTERM, then SIGKILL if the process has not ended after `grace`.
  ExitStatus stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

  // What the process wrote so far (all of it once it has ended); empty when not captured.
  std::string captured_stdout() const;
  std::string captured_stderr() const;

 private:
  ChildProcess(pid_t pid, SpawnOptions options);
  bool reap(bool block);

  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  SpawnOptions options_;
};

// The first executable called `name` in the test process's PATH.
std::optional<std::filesystem::path> find_program(std::string_view name);

// The lines of `text` without their line ends; a final line without one counts too.
std::vector<std::string> split_lines(const std::string& text);

}  // namespace tovrel::e2e
