#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/call.hpp"

namespace tovrel::bridge {

// What a command handler may do with the web view that called it.
struct CallingWebView {
  std::string window_label;
  std::string webview_label;
  ScriptEvaluator evaluate;
};

// A built-in command group: a routing target for "plugin:<name>|<command>".
class CommandGroup {
 public:
  virtual ~CommandGroup() = default;
  virtual std::string_view name() const = 0;
  // The commands of the group's catalog, in catalog order.
  virtual const std::vector<std::string>& commands() const = 0;
  // The group's page script, attached to every web view, if it has one.
  virtual std::optional<std::string> page_script() const { return std::nullopt; }
  // Answers through resolver exactly once; returns false, without answering,
  // for a command the group does not handle.
  virtual bool invoke(std::string_view command, const BridgeCall& call, const CallingWebView& webview,
                      const Resolver& resolver) = 0;
};

}  // namespace tovrel::bridge
