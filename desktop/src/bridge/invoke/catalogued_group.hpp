#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/command_group.hpp"

namespace tovrel::bridge {

using CommandHandler = std::function<void(const BridgeCall&, const CallingWebView&, const Resolver&)>;

// A built-in command group whose commands are those of the permission
// catalog. The commands this host implements run their handler; every other
// catalogued command is answered with a failure saying this host does not
// support it, and a name outside the catalog is not handled at all.
class CataloguedGroup final : public CommandGroup {
 public:
  // The name must be a group of the catalog, and every handler must belong
  // to one of its commands; anything else is a programmer error and ends the process.
  CataloguedGroup(std::string_view name, std::optional<std::string> page_script,
                  std::map<std::string, CommandHandler, std::less<>> handlers = {});

  std::string_view name() const override { return name_; }
  const std::vector<std::string>& commands() const override { return commands_; }
  std::optional<std::string> page_script() const override { return page_script_; }
  bool invoke(std::string_view command, const BridgeCall& call, const CallingWebView& webview,
              const Resolver& resolver) override;

 private:
  std::string name_;
  std::vector<std::string> commands_;
  std::optional<std::string> page_script_;
  std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace tovrel::bridge
