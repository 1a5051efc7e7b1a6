/*
 * Writes each source to a numbered file in a fresh temporary directory and runs Node through the
 * shell with the arguments first, then the files in order. The child's output and exit status are
 * collected before the directory is removed.
 */
#include "bridge/scripts/tests/node_runner.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace tovrel::bridge::testing {
namespace {

std::filesystem::path fresh_directory() {
  std::random_device entropy;
  const auto base = std::filesystem::temp_directory_path();
  while (true) {
    const auto candidate = base / ("tovrel-node-" + std::to_string(entropy()));
    // create_directory returns false for a directory that already exists, so a taken name leads to
    // another random number.
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
}

// Single quotes keep the shell from reading anything inside the argument.
std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped
  // quote and reopens them: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A child process read through popen, closed exactly once.
struct ProcessPipe {
  explicit ProcessPipe(const std::string& command) : stream(popen(command.c_str(), "r")) {}
  ProcessPipe(const ProcessPipe&) = delete;
  ProcessPipe& operator=(const ProcessPipe&) = delete;
  ~ProcessPipe() { close(); }
  int close() {
    // Clearing the stream after pclose makes the destructor's later call do nothing.
    if (stream == nullptr) return -1;
    const int status = pclose(stream);
    stream = nullptr;
    return status;
  }
  FILE* stream;
};

}  // namespace

NodeRun run_node(const std::vector<std::string>& arguments, const std::vector<std::string>& sources) {
  const auto directory = fresh_directory();
  std::string command = shell_quoted(TOVREL_NODE);
  for (const auto& argument : arguments) command.append(" ").append(shell_quoted(argument));
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const auto file = directory / ("script" + std::to_string(i) + ".js");
    // The temporary stream closes at the end of the statement, so the file is flushed before Node
    // starts.
    std::ofstream(file, std::ios::binary) << sources[i];
    command.append(" ").append(shell_quoted(file.string()));
  }
  // popen reads only standard output, so errors are sent there too.
  command += " 2>&1";

  NodeRun run;
  ProcessPipe pipe(command);
  if (pipe.stream != nullptr) {
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.stream)) > 0) run.output.append(buffer.data(), got);
    const int status = pipe.close();
    // pclose gives a wait status, not an exit code; a command that did not exit normally is
    // reported as -1.
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove_all(directory);
  return run;
}

}  // namespace tovrel::bridge::testing
