/*
 * Reads the process table from /proc to find the processes below a given one and to measure or
 * kill them. Descendants come from a single pass that maps parents to children, which is then
 * walked downwards; names, memory and processor time are read per process afterwards. Processes
 * may end between these steps, so the readers give nullopt for one that is gone.
 */
#include "harness/process_tree.hpp"

#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace tovrel::e2e {
namespace {

// The fields of /proc/<pid>/stat after the name, which is the only one that may hold
// spaces and ends at the last ')'. The first of them is field 3, the state.
std::optional<std::vector<std::string>> stat_fields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // Searching from the end copes with names that hold parentheses: "42 (a) b) S 1" leaves "S 1".
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream rest(line.substr(name_end + 1));
  std::vector<std::string> fields;
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// Indices into stat_fields(): field numbers of proc(5) minus 3.
constexpr std::size_t parent_field = 1;
// User time is field 14, so its index is 14 - 3 = 11.
constexpr std::size_t user_time_field = 11;
constexpr std::size_t system_time_field = 12;

std::optional<long long> number_field(const std::vector<std::string>& fields, std::size_t index) {
  if (index >= fields.size()) return std::nullopt;
  try {
    return std::stoll(fields[index]);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::multimap<pid_t, pid_t> children_by_parent() {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const auto name = entry.path().filename().string();
    // Skips entries such as "self", on which stol would throw.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    // A process that ends while the directory is read simply drops out.
    if (auto fields = stat_fields(pid)) {
      if (auto parent = number_field(*fields, parent_field)) children.emplace(static_cast<pid_t>(*parent), pid);
    }
  }
  return children;
}

}  // namespace

// Walks down one generation at a time and leaves out the ancestor itself. If 10 has children 11
// and 12, and 11 has child 13, the result holds 11 and 12 before 13.
std::vector<pid_t> descendants_of(pid_t ancestor) {
  const auto children = children_by_parent();
  std::vector<pid_t> found;
  std::vector<pid_t> parents{ancestor};
  while (!parents.empty()) {
    std::vector<pid_t> next;
    for (pid_t parent : parents) {
      auto [first, last] = children.equal_range(parent);
      for (auto child = first; child != last; ++child) next.push_back(child->second);
    }
    found.insert(found.end(), next.begin(), next.end());
    parents = std::move(next);
  }
  return found;
}

std::optional<std::string> process_name(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  if (!std::getline(in, name)) return std::nullopt;
  return name;
}

std::vector<pid_t> descendants_named(pid_t ancestor, const std::string& name) {
  auto found = descendants_of(ancestor);
  // A process that has ended has no name, and nullopt differs from any string, so it is dropped
  // too.
  std::erase_if(found, [&](pid_t pid) { return process_name(pid) != name; });
  return found;
}

std::optional<std::uint64_t> resident_anonymous_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  // A line such as "RssAnon:     61224 kB".
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t kib = 0;
    // Lines whose second word is not a number fail the extraction and are passed over.
    if (fields >> name >> kib && name == "RssAnon:") return kib;
  }
  return std::nullopt;
}

std::optional<std::chrono::milliseconds> processor_time(pid_t pid) {
  const auto fields = stat_fields(pid);
  if (!fields) return std::nullopt;
  const auto user = number_field(*fields, user_time_field);
  const auto system = number_field(*fields, system_time_field);
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  if (!user || !system || ticks_per_second <= 0) return std::nullopt;
  // Multiplied before dividing so that fractions of a second survive: 7 ticks at 100 per second
  // give 70 ms, not 0.
  return std::chrono::milliseconds((*user + *system) * 1000 / ticks_per_second);
}

std::size_t kill_web_processes(pid_t host) {
  // The engine's content processes, as the kernel names them (cut to 15 characters).
  const auto processes = descendants_named(host, "WebKitWebProces");
  for (const pid_t pid : processes) kill(pid, SIGKILL);
  // Counts the processes found, whether or not the signal reached them.
  return processes.size();
}

}  // namespace tovrel::e2e
