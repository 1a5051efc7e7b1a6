#include "harness/child_process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>

#include "harness/hermetic_home.hpp"
#include "harness/wait.hpp"

namespace tovrel::e2e {
namespace {

using namespace std::chrono_literals;

// A failed lookup is recorded but does not stop the case; the bare name then stands in for the
// path.
std::filesystem::path program(std::string_view name) {
  auto path = find_program(name);
  EXPECT_TRUE(path) << name << " is not on PATH";
  return path.value_or(name);
}

class ChildProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = HermeticHome::create();
    ASSERT_TRUE(created) << created.error();
    home_.emplace(std::move(*created));
  }

  // Runs `sh -c script` with its output captured in the test's home.
  ChildProcess run_shell(const std::string& script, Environment environment = {}) {
    auto process = ChildProcess::spawn({.executable = program("sh"),
                                        .arguments = {"-c", script},
                                        .environment = std::move(environment),
                                        .stdout_path = home_->logs() / "out",
                                        .stderr_path = home_->logs() / "err"});
    EXPECT_TRUE(process) << process.error();
    return std::move(*process);
  }

  // Empty until SetUp, because creating a home can fail and an assertion there ends the case
  // early.
  std::optional<HermeticHome> home_;
};

TEST_F(ChildProcessTest, ReportsHowTheProcessEnded) {
  // The shell signals itself through $$, so the last two rows must come back as deaths by signal
  // and not as exit codes such as 143 (128 + 15 for SIGTERM).
  struct Case {
    const char* script;
    ExitStatus expected;
  } const cases[] = {
      {"exit 0", ExitStatus::exited(0)},
      {"exit 3", ExitStatus::exited(3)},
      {"exit 101", ExitStatus::exited(101)},
      {"kill -TERM $$", ExitStatus::killed_by(SIGTERM)},
      {"kill -SEGV $$", ExitStatus::killed_by(SIGSEGV)},
  };
  for (const auto& c : cases) {
    auto process = run_shell(c.script);
    EXPECT_EQ(process.wait_for_exit(10s), c.expected) << c.script;
    EXPECT_FALSE(process.running()) << c.script;
  }
}

TEST_F(ChildProcessTest, ChildGetsExactlyTheGivenEnvironment) {
  setenv("TOVREL_E2E_MUST_NOT_LEAK", "1", 1);
  auto process = ChildProcess::spawn({.executable = program("env"),
                                      .environment = {{"ALPHA", "1"}, {"BETA", "two words = ok"}},
                                      .stdout_path = home_->logs() / "env"});
  ASSERT_TRUE(process) << process.error();
  ASSERT_EQ(process->wait_for_exit(10s), ExitStatus::exited(0));
  // The whole output is compared, so one extra variable fails the case, and a value with spaces
  // and its own equals sign must arrive whole.
  EXPECT_EQ(split_lines(process->captured_stdout()), (std::vector<std::string>{"ALPHA=1", "BETA=two words = ok"}));
}

TEST_F(ChildProcessTest, CapturesStandardOutputAndErrorApart) {
  // The error line falls between the two output lines, so mixing the streams would show in both
  // files.
  auto process = run_shell("echo to-out; echo to-err >&2; echo more-out");
  ASSERT_EQ(process.wait_for_exit(10s), ExitStatus::exited(0));
  EXPECT_EQ(process.captured_stdout(), "to-out\nmore-out\n");
  EXPECT_EQ(process.captured_stderr(), "to-err\n");
}

TEST_F(ChildProcessTest, SignalsIgnoredByTheTestAreAtTheirDefaultInTheChild) {
  // GLib ignores SIGPIPE in the test process; a host must not inherit that.
  auto previous = std::signal(SIGPIPE, SIG_IGN);
  // Were SIGPIPE still ignored in the shell, the kill would do nothing and the script would reach
  // exit 0. The test's own handling can be put back at once, since a child takes its signal
  // settings when it is started.
  auto process = run_shell("kill -PIPE $$; exit 0");
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(process.wait_for_exit(10s), ExitStatus::killed_by(SIGPIPE));
}

TEST_F(ChildProcessTest, OnlyTheNamedDescriptorsReachTheChild) {
  std::array<int, 2> passed{};
  std::array<int, 2> kept{};
  // Both pipes are close-on-exec, so neither reaches the shell unless spawn lets it through.
  ASSERT_EQ(pipe2(passed.data(), O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(kept.data(), O_CLOEXEC), 0);
  auto write_to = [](int descriptor) { return "echo hi >&" + std::to_string(descriptor); };
  // The script exits with 0 only if the first echo succeeds and the second fails, as the
  // exclamation mark turns that failure into success.
  auto process = ChildProcess::spawn({.executable = program("sh"),
                                      .arguments = {"-c", write_to(passed[1]) + " && ! (" + write_to(kept[1]) + ")"},
                                      .inherited_descriptors = {passed[1]}});
  ASSERT_TRUE(process) << process.error();
  EXPECT_EQ(process->wait_for_exit(10s), ExitStatus::exited(0));
  // The test's own write ends must be closed before the reads, which would otherwise block on an
  // empty pipe instead of returning 0 at its end.
  close(passed[1]);
  close(kept[1]);
  std::array<char, 8> buffer{};
  EXPECT_EQ(read(passed[0], buffer.data(), buffer.size()), 3);
  EXPECT_EQ(std::string(buffer.data(), 3), "hi\n");
  EXPECT_EQ(read(kept[0], buffer.data(), buffer.size()), 0) << "a descriptor the child was not given was written";
  close(passed[0]);
  close(kept[0]);
}

TEST_F(ChildProcessTest, AMissingExecutableIsAnErrorNamingIt) {
  auto process = ChildProcess::spawn({.executable = home_->root() / "no-such-program"});
  ASSERT_FALSE(process);
  EXPECT_NE(process.error().find("no-such-program"), std::string::npos) << process.error();
}

TEST_F(ChildProcessTest, WaitingGivesUpOnARunningProcessWhichEndsWithItsObject) {
  pid_t pid = -1;
  {
    // With exec, sleep takes over the shell's process id, so the id kept here is that of sleep
    // itself.
    auto process = run_shell("exec sleep 60");
    pid = process.pid();
    EXPECT_EQ(process.wait_for_exit(100ms), std::nullopt);
    EXPECT_TRUE(process.running());
  }
  // Reaped as well as ended: the process id no longer names anything of ours.
  EXPECT_EQ(kill(pid, 0), -1);
  // Signal 0 only looks the process up and would still find a zombie, so ESRCH shows that it was
  // reaped.
  EXPECT_EQ(errno, ESRCH);
}

TEST_F(ChildProcessTest, StoppingKillsAProcessThatIgnoresTermination) {
  // An ignored signal stays ignored across exec, so sleep does not react to SIGTERM either. The
  // word is printed after the trap is set; stopping before it appears could end the shell with a
  // plain SIGTERM.
  auto process = run_shell("trap '' TERM; echo ready; exec sleep 60");
  ASSERT_TRUE(wait_until([&] { return process.captured_stdout() == "ready\n"; }, 10s));
  EXPECT_EQ(process.stop(200ms), ExitStatus::killed_by(SIGKILL));
}

// Whether the process has ended: gone, or a zombie that its new parent has yet to reap.
bool has_ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  // The name may itself contain parentheses, so the last one counts. In "4711 (sleep) Z 1" the
  // four characters from there on are ") Z ", the mark of a zombie.
  const auto name_end = text.rfind(')');
  return name_end == std::string::npos || text.compare(name_end, 4, ") Z ") == 0;
}

// As ctest ends a test at its time-out: SIGKILL, which leaves the test no time to stop
// what it started.
TEST_F(ChildProcessTest, AChildEndsWhenTheProcessThatStartedItIsKilled) {
  std::array<int, 2> started{};
  ASSERT_EQ(pipe(started.data()), 0);
  const pid_t test_process = fork();
  ASSERT_GE(test_process, 0);
  // The forked copy starts sleep, sends its id through the pipe and then pauses until it is
  // killed. Should pause return, _exit keeps the copy from running on into the remaining tests.
  if (test_process == 0) {
    auto process = ChildProcess::spawn({.executable = program("sleep"), .arguments = {"60"}});
    const pid_t pid = process ? process->pid() : -1;
    [[maybe_unused]] const auto written = write(started[1], &pid, sizeof pid);
    pause();
    _exit(0);
  }
  // With this end still open here, the read could not see the end of the pipe if the forked
  // process died before writing.
  close(started[1]);
  pid_t child = -1;
  const auto count = read(started[0], &child, sizeof child);
  close(started[0]);
  // Killed and reaped before the assertions, since a failing one returns at once and would leave
  // the forked process paused.
  kill(test_process, SIGKILL);
  int status = 0;
  waitpid(test_process, &status, 0);
  ASSERT_EQ(count, static_cast<ssize_t>(sizeof child));
  ASSERT_GT(child, 0) << "the stand-in test process could not start sleep";
  EXPECT_TRUE(wait_until([&] { return has_ended(child); }, 10s)) << "sleep outlived the process that started it";
}

// A line end closes a line and opens no new one, so "one\n" is a single line, while an empty line
// between two others is kept.
TEST(SplitLines, SplitsAtLineEnds) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } const cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\n\nthree\n", {"one", "", "three"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tovrel::e2e
