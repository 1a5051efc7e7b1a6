#include "child_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// posix_spawn's attributes and file actions as owned objects.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }

  // The test process may block or ignore signals (GLib ignores SIGPIPE), and both
  // would be inherited through exec; the child starts with every signal at its default.
  int reset_signals() {
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    if (int error = posix_spawnattr_setsigdefault(&attributes_, &all)) return error;
    if (int error = posix_spawnattr_setsigmask(&attributes_, &none)) return error;
    return posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }

  int open_output(int descriptor, const std::filesystem::path& path) {
    const char* target = path.empty() ? "/dev/null" : path.c_str();
    return posix_spawn_file_actions_addopen(&actions_, descriptor, target, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  int open_input_from_null() {
    return posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  // A dup2 onto the same number clears close-on-exec in the child only, so the test
  // process can keep its own copy marked close-on-exec.
  int inherit(int descriptor) { return posix_spawn_file_actions_adddup2(&actions_, descriptor, descriptor); }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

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
  SpawnSetup setup;
  int error = setup.reset_signals();
  if (error == 0) error = setup.open_input_from_null();
  if (error == 0) error = setup.open_output(STDOUT_FILENO, options.stdout_path);
  if (error == 0) error = setup.open_output(STDERR_FILENO, options.stderr_path);
  for (int descriptor : options.inherited_descriptors) {
    if (error == 0) error = setup.inherit(descriptor);
  }
  if (error != 0) return Failure{"cannot prepare the spawn: " + std::string(strerror(error))};

  std::vector<std::string> argv_texts{options.executable.string()};
  argv_texts.insert(argv_texts.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment_texts;
  for (const auto& [name, value] : options.environment) environment_texts.push_back(name + "=" + value);
  auto argv = null_terminated(argv_texts);
  auto envp = null_terminated(environment_texts);

  pid_t pid = -1;
  error = posix_spawn(&pid, options.executable.c_str(), setup.actions(), setup.attributes(), argv.data(), envp.data());
  if (error != 0) {
    return Failure{"cannot start " + options.executable.string() + ": " + strerror(error)};
  }
  return ChildProcess(pid, std::move(options));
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
