#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/command_group.hpp"
#include "bridge/events/event_bus.hpp"

namespace tovrel::bridge {

// The "event" command group: pages listen, unlisten and emit through it.
class EventGroup final : public CommandGroup {
 public:
  // The bus must outlive the group.
  explicit EventGroup(EventBus& bus);

  std::string_view name() const override;
  const std::vector<std::string>& commands() const override;
  std::optional<std::string> page_script() const override;
  bool invoke(std::string_view command, const BridgeCall& call, const CallingWebView& webview,
              const Resolver& resolver) override;

 private:
  void listen(const BridgeCall& call, const CallingWebView& webview, const Resolver& resolver);
  void unlisten(const BridgeCall& call, const Resolver& resolver);
  void emit(const BridgeCall& call, const Resolver& resolver);
  void emit_to(const BridgeCall& call, const Resolver& resolver);

  EventBus& bus_;
};

}  // namespace tovrel::bridge
