#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel::bridge::testing {

// Runs JavaScript under the node found when the build was configured, so
// that tests can check the page scripts without a web view.
struct NodeRun {
  int exit_status = -1;
  std::string output;  // standard output and standard error together
};

// Writes each source to its own file in a fresh directory and runs
// `node <arguments...> <files...>`.
NodeRun run_node(const std::vector<std::string>& arguments, const std::vector<std::string>& sources);

}  // namespace tovrel::bridge::testing
