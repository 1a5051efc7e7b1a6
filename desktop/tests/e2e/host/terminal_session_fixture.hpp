#pragma once

// A real shell session in the host's window: the local web terminal's server runs bash
// in a pseudo-terminal, the host shows its page, and everything reaches the shell as X
// input would from a user's keyboard and mouse. What the shell did is read from files
// it wrote in the test's home, from its processes and from the server's log.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/host_test.hpp"
#include "harness/wait.hpp"

namespace tovrel::e2e {

// How long one question to a selection's owner may take.
inline constexpr std::chrono::seconds selection_timeout{5};
// A place in the window, below the menu bar, over the first columns of the terminal's
// upper rows.
inline constexpr WindowPoint upper_rows{20, 130};
// A box of the window over the same rows, wide enough for the words a test prints
// there; the cursor, on the last row, stays outside it.
inline constexpr struct {
  unsigned top = 40;
  unsigned bottom = 240;
  unsigned width = 200;
} upper_rows_box;

// The first line `process` writes, once it has written one in `timeout`.
inline std::optional<std::string> first_line_of(ChildProcess& process, std::chrono::milliseconds timeout) {
  return wait_for_value(
      [&]() -> std::optional<std::string> {
        const auto lines = split_lines(process.captured_stdout());
        if (lines.empty()) return std::nullopt;
        return lines.front();
      },
      timeout);
}

class TerminalSessionTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (HasFatalFailure()) return;
    // With bracketed paste on, bash turns it off only once it has taken a line, so
    // a paste that reached the page before that came back would arrive wrapped in
    // the markers, and a command reading the pasted bytes would read those first.
    std::ofstream(std::filesystem::path(environment().at("HOME")) / ".inputrc") << "set enable-bracketed-paste off\n";
    // Each prompt adds a line to a file, so the test knows when the shell reads keys
    // itself: before its line editor starts, the pseudo-terminal is still in its
    // line mode, which turns a Ctrl+D into a byte that the editor then reads as
    // nothing special.
    terminal_server_ = launch(LOCAL_TERMINAL_SERVER, {"--port", "0"},
                              {{"SHELL", "/bin/bash"}, {"PROMPT_COMMAND", "echo >> ~/" + prompts_file}});
    ASSERT_NE(terminal_server_, nullptr);
    // The server names its address on its first line once it listens.
    const auto address = first_line_of(*terminal_server_, default_timeout);
    ASSERT_TRUE(address) << "the terminal server named no address";
    ASSERT_TRUE(launch_host({E2E_HOST, *address, host_environment()}));
    ASSERT_TRUE(wait_for_server_log("session 1: started /bin/bash")) << "the page opened no session";
    ASSERT_TRUE(wait_for_prompts(1)) << "the shell showed no prompt";
  }

  inline static const std::string prompts_file = ".prompts";

  // What the host runs with besides the test's own environment.
  virtual Environment host_environment() { return {}; }

  // Whether the shells of this test have shown `count` prompts in all, in time.
  bool wait_for_prompts(std::size_t count) {
    const auto path = std::filesystem::path(environment().at("HOME")) / prompts_file;
    return wait_until(
        [&] {
          std::ifstream file(path, std::ios::binary);
          std::string line;
          std::size_t lines = 0;
          while (std::getline(file, line)) ++lines;
          return lines >= count;
        },
        default_timeout);
  }

  ChildProcess& terminal_server() { return *terminal_server_; }

  bool wait_for_server_log(const std::string& line) {
    return wait_until([&] { return terminal_server_->captured_stderr().find(line) != std::string::npos; },
                      default_timeout);
  }

  // Types `command` and Return into the terminal. Typed keys wait in the engine's
  // queue until the page has taken the ones before them, but a paste goes to the page
  // at once: a paste made right after typing can reach the shell's line editor ahead
  // of the Return and become part of the command line. So a command that is to read
  // a paste says when it runs, and the test pastes only then.
  bool run(const std::string& command) {
    return input().type_text(window(), command) && input().send_keys(window(), "Return");
  }

  // What the shell wrote into the file `name` of its home, its working directory, once
  // the file has a whole last line.
  std::optional<std::string> file_written(const std::string& name,
                                          std::chrono::milliseconds timeout = default_timeout) {
    const auto path = std::filesystem::path(environment().at("HOME")) / name;
    return wait_for_value(
        [&]() -> std::optional<std::string> {
          std::ifstream file(path, std::ios::binary);
          if (!file) return std::nullopt;
          std::ostringstream text;
          text << file.rdbuf();
          if (text.str().empty() || text.str().back() != '\n') return std::nullopt;
          return text.str();
        },
        timeout);
  }

  // The pixels of the terminal's upper rows as the window shows them now.
  std::optional<std::vector<Rgb>> upper_rows_pixels() {
    const auto image = x11().capture(window());
    if (!image || image->width < upper_rows_box.width || image->height < upper_rows_box.bottom) return std::nullopt;
    std::vector<Rgb> pixels;
    for (unsigned y = upper_rows_box.top; y < upper_rows_box.bottom; ++y) {
      for (unsigned x = 0; x < upper_rows_box.width; ++x) pixels.push_back(image->at(x, y));
    }
    return pixels;
  }

  // The upper rows once they show something `shown` accepts and hold still: a frame
  // drawn halfway would pass for a change. Nothing when they never do in time.
  std::optional<std::vector<Rgb>> upper_rows_once(const std::function<bool(const std::vector<Rgb>&)>& shown) {
    std::optional<std::vector<Rgb>> last;
    const bool settled = wait_until(
        [&] {
          const auto now = upper_rows_pixels();
          const bool still = now && now == last && shown(*now);
          last = now;
          return still;
        },
        default_timeout);
    return settled ? last : std::nullopt;
  }

  // The shell's size once it differs from `before`: a new size reaches the shell from
  // the page a moment after the page has taken it, so the first answers may be old.
  std::optional<std::pair<int, int>> shell_size_other_than(const std::optional<std::pair<int, int>>& before,
                                                           const std::string& file) {
    std::optional<std::pair<int, int>> now;
    for (int attempt = 0; attempt < 20 && (!now || now == before); ++attempt) {
      now = shell_size(file + "-" + std::to_string(attempt));
    }
    return now;
  }

  // `stty size` as the shell sees it now, as rows and columns.
  std::optional<std::pair<int, int>> shell_size(const std::string& file) {
    if (!run("stty size > " + file)) return std::nullopt;
    const auto text = file_written(file);
    if (!text) return std::nullopt;
    std::istringstream numbers(*text);
    std::pair<int, int> size;
    if (!(numbers >> size.first >> size.second)) return std::nullopt;
    return size;
  }

 private:
  ChildProcess* terminal_server_ = nullptr;
};

}  // namespace tovrel::e2e
