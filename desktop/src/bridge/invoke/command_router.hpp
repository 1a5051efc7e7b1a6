#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/access/command_name.hpp"
#include "bridge/command_group.hpp"

namespace tovrel::bridge {

// The registered command groups, in registration order, and the routing of
// a call that passed the gate to the one it names. Groups are added while
// the application is assembled, on one thread, before any call arrives.
class CommandRouter {
 public:
  // Registering two groups of one name is a programmer error and ends the process.
  void add(std::unique_ptr<CommandGroup> group);

  CommandGroup* find(std::string_view name) const;

  // The page scripts of the groups that have one, in registration order.
  std::vector<std::string> page_scripts() const;

  // Hands the call to its group, or answers it with the failure that says
  // why nobody takes it. A group that throws is answered with the error's
  // text rather than taking the host down.
  void route(const CommandName& name, const BridgeCall& call, const CallingWebView& webview,
             const Resolver& resolver) const;

 private:
  std::vector<std::unique_ptr<CommandGroup>> groups_;
};

}  // namespace tovrel::bridge
