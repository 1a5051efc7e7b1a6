#include "child_process.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "wait.hpp"

namespace tovrel::e2e {
namespace {

std::string read_whole_file(const std::filesystem::path& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string text(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// What the child does between fork and exec, all of it prepared before the fork:
// the test process has threads, so the child may only make async-signal-safe calls.
struct ChildSetup {
  const char* executable;
  char* const* argv;
  char* const* envp;
  const char* stdout_target;
  const char* stderr_target;
  const std::vector<int>& inherited_descriptors;
  pid_t test_process;
  int report;  // the write end of a close-on-exec pipe that hears why exec failed
};

// Opens `path` as the descriptor `target`; false on failure, with errno set.
bool open_as(int target, const char* path, int flags) {
  const int descriptor = open(path, flags, 0644);
  if (descriptor < 0) return false;
  if (descriptor == target) return true;
  const bool moved = dup2(descriptor, target) == target;
  close(descriptor);
  return moved;
}

// Tells the test process why the child cannot become the program, and ends it.
[[noreturn]] void give_up(int report) {
  const int error = errno;
  [[maybe_unused]] const auto written = write(report, &error, sizeof error);
  _exit(127);
}

[[noreturn]] void become_child(const ChildSetup& setup) {
  // Killed as soon as the test process ends, however it ends: a test that ctest
  // stops at its time-out leaves nothing running. The test process may have ended
  // before this took hold.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) give_up(setup.report);
  if (getppid() != setup.test_process) _exit(127);
  // The test process may block or ignore signals (GLib ignores SIGPIPE), and both
  // would be inherited through exec; the child starts with every signal at its default.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &default_action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (!open_as(STDIN_FILENO, "/dev/null", O_RDONLY)) give_up(setup.report);
  if (!open_as(STDOUT_FILENO, setup.stdout_target, O_WRONLY | O_CREAT | O_TRUNC)) give_up(setup.report);
  if (!open_as(STDERR_FILENO, setup.stderr_target, O_WRONLY | O_CREAT | O_TRUNC)) give_up(setup.report);
  // The test process keeps its own copies marked close-on-exec; the child's lose the mark.
  for (const int descriptor : setup.inherited_descriptors) {
    if (fcntl(descriptor, F_SETFD, 0) != 0) give_up(setup.report);
  }
  execve(setup.executable, setup.argv, setup.envp);
  give_up(setup.report);
}

std::vector<char*> null_terminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  if (status.kind == ExitStatus::Kind::exited) return out << "exit status " << status.value;
  return out << "killed by signal " << status.value << " (" << strsignal(status.value) << ")";
}

Expected<ChildProcess> ChildProcess::spawn(SpawnOptions options) {
  std::vector<std::string> argv_texts{options.executable.string()};
  argv_texts.insert(argv_texts.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment_texts;
  for (const auto& [name, value] : options.environment) environment_texts.push_back(name + "=" + value);
  auto argv = null_terminated(argv_texts);
  auto envp = null_terminated(environment_texts);
  const auto output_target = [](const std::filesystem::path& path) {
    return path.empty() ? "/dev/null" : path.c_str();
  };

  std::array<int, 2> report{};
  if (pipe2(report.data(), O_CLOEXEC) != 0) return Failure{std::string("pipe: ") + strerror(errno)};
  const ChildSetup setup{options.executable.c_str(),
                         argv.data(),
                         envp.data(),
                         output_target(options.stdout_path),
                         output_target(options.stderr_path),
                         options.inherited_descriptors,
                         getpid(),
                         report[1]};
  const pid_t pid = fork();
  if (pid == 0) become_child(setup);
  const int fork_error = errno;
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return Failure{std::string("fork: ") + strerror(fork_error)};
  }
  // Nothing to read once exec has closed the pipe; the reason for giving up otherwise.
  int child_error = 0;
  ssize_t count = 0;
  do {
    count = read(report[0], &child_error, sizeof child_error);
  } while (count < 0 && errno == EINTR);
  close(report[0]);
  ChildProcess child(pid, std::move(options));
  if (count == sizeof child_error) {
    child.reap(true);
    return Failure{"cannot start " + child.options_.executable.string() + ": " + strerror(child_error)};
  }
  return child;
}

ChildProcess::ChildProcess(pid_t pid, SpawnOptions options) : pid_(pid), options_(std::move(options)) {}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      status_(std::exchange(other.status_, std::nullopt)),
      options_(std::move(other.options_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    if (pid_ > 0 && !status_) stop();
    pid_ = std::exchange(other.pid_, -1);
    status_ = std::exchange(other.status_, std::nullopt);
    options_ = std::move(other.options_);
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) stop();
}

bool ChildProcess::reap(bool block) {
  if (status_) return true;
  int raw = 0;
  pid_t result = -1;
  do {
    result = waitpid(pid_, &raw, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result < 0) {
    // Only ECHILD gets here: the process was reaped elsewhere and its status is lost.
    // An impossible exit code keeps any test that expected a real one from passing.
    status_ = ExitStatus::exited(-1);
    return true;
  }
  if (result != pid_) return false;
  status_ = WIFSIGNALED(raw) ? ExitStatus::killed_by(WTERMSIG(raw)) : ExitStatus::exited(WEXITSTATUS(raw));
  return true;
}

bool ChildProcess::running() { return pid_ > 0 && !reap(false); }

std::optional<ExitStatus> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  return wait_for_value([&] { return reap(false) ? status_ : std::nullopt; }, timeout);
}

ExitStatus ChildProcess::stop(std::chrono::milliseconds grace) {
  if (!status_) {
    kill(pid_, SIGTERM);
    if (!wait_for_exit(grace)) {
      kill(pid_, SIGKILL);
      reap(true);
    }
  }
  return *status_;
}

std::string ChildProcess::captured_stdout() const { return read_whole_file(options_.stdout_path); }
std::string ChildProcess::captured_stderr() const { return read_whole_file(options_.stderr_path); }

std::optional<std::filesystem::path> find_program(std::string_view name) {
  const char* search_path = std::getenv("PATH");
  std::istringstream directories(search_path != nullptr ? search_path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    if (directory.empty()) continue;
    auto candidate = std::filesystem::path(directory) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tovrel::e2e
