/*
 * Owns the command groups and passes a call to the one its name selects. Where no group is named,
 * none has that name, the group declines the command or it throws, the router resolves the call
 * itself with a failure.
 */
#include "bridge/invoke/command_router.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "bridge/invoke/reply.hpp"

namespace tovrel::bridge {

void CommandRouter::add(std::unique_ptr<CommandGroup> group) {
  // Checked before anything else because the duplicate test below already calls the group's
  // name().
  if (!group) {
    std::cerr << "an empty command group was registered\n";
    std::abort();
  }
  // find stops at the first match, so a second group of the same name could never be reached.
  if (find(group->name())) {
    std::cerr << "command group \"" << group->name() << "\" registered twice\n";
    std::abort();
  }
  groups_.push_back(std::move(group));
}

// The router keeps ownership; the pointer stays good as long as the router does, since groups are
// never removed.
CommandGroup* CommandRouter::find(std::string_view name) const {
  const auto found = std::ranges::find_if(groups_, [name](const auto& group) { return group->name() == name; });
  return found == groups_.end() ? nullptr : found->get();
}

std::vector<std::string> CommandRouter::page_scripts() const {
  std::vector<std::string> scripts;
  for (const auto& group : groups_) {
    if (auto script = group->page_script()) scripts.push_back(std::move(*script));
  }
  return scripts;
}

void CommandRouter::route(const CommandName& name, const BridgeCall& call, const CallingWebView& webview,
                          const Resolver& resolver) const {
  // The host defines no application commands of its own.
  if (!name.group) {
    resolver.resolve(failure_reply("Command " + call.command + " not found"));
    return;
  }
  CommandGroup* group = find(*name.group);
  if (!group) {
    resolver.resolve(failure_reply("plugin " + std::string(*name.group) + " not found"));
    return;
  }
  try {
    // A group that returns false must have left the resolver alone, because the call is answered
    // here.
    if (!group->invoke(name.command, call, webview, resolver)) {
      resolver.resolve(failure_reply("Command " + std::string(name.command) + " not found"));
    }
  } catch (const std::exception& error) {
    // This covers what is thrown while invoke runs; work a group finishes later, on another
    // thread, is outside this try.
    resolver.resolve(failure_reply(error.what()));
  }
}

}  // namespace tovrel::bridge
