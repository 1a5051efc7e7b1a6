/*
 * Answers the commands of one catalogued group. The constructor takes the command list from the
 * permission catalog and checks the handlers against it, so a mismatch shows when the group is
 * built, not when a page calls. After that, invoke consults the command list first and the
 * handlers second.
 */
#include "bridge/invoke/catalogued_group.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "bridge/invoke/reply.hpp"
#include "context/access/permission_catalog.hpp"

namespace tovrel::bridge {
namespace {

[[noreturn]] void misconfigured(std::string_view what) {
  std::cerr << what << '\n';
  std::abort();
}

std::vector<std::string> catalogued_commands(std::string_view group) {
  const context::CatalogGroup* entry = context::find_catalog_group(group);
  if (!entry) misconfigured("command group \"" + std::string(group) + "\" is not in the permission catalog");
  return {entry->commands.begin(), entry->commands.end()};
}

}  // namespace

CataloguedGroup::CataloguedGroup(std::string_view name, std::optional<std::string> page_script,
                                 std::map<std::string, CommandHandler, std::less<>> handlers)
    : name_(name),
      commands_(catalogued_commands(name)),
      page_script_(std::move(page_script)),
      handlers_(std::move(handlers)) {
  // The check goes one way: a handler needs a catalogued command, but a command may lack a handler
  // and is then refused in invoke.
  for (const auto& [command, handler] : handlers_) {
    if (std::ranges::find(commands_, command) == commands_.end()) {
      misconfigured("command \"" + command + "\" is not in the catalog of group \"" + name_ + "\"");
    }
  }
}

bool CataloguedGroup::invoke(std::string_view command, const BridgeCall& call, const CallingWebView& webview,
                             const Resolver& resolver) {
  // False leaves the resolver untouched, so the answer is still up to the caller. True means that
  // the failure was sent or that a handler was given the resolver.
  if (std::ranges::find(commands_, command) == commands_.end()) return false;
  const auto handler = handlers_.find(command);
  if (handler == handlers_.end()) {
    resolver.resolve(
        failure_reply("Command plugin:" + name_ + "|" + std::string(command) + " is not supported on this host"));
  } else {
    handler->second(call, webview, resolver);
  }
  return true;
}

}  // namespace tovrel::bridge
