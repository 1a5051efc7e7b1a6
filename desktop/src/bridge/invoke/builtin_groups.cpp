/*
 * Builds the built-in command groups and adds them to the router. The handlers are closures that
 * own what they need: fixed text for the app group, a title lookup for the window group. Groups
 * made without handlers still claim their catalogued commands, which CataloguedGroup then answers
 * with a failure.
 */
#include "bridge/invoke/builtin_groups.hpp"

#include "bridge/invoke/catalogued_group.hpp"
#include "bridge/invoke/channel_group.hpp"
#include "bridge/invoke/reply.hpp"
#include "bridge/scripts/group_scripts.hpp"

namespace tovrel::bridge {
namespace {

// The value is captured when the group is built, so each call gets the same answer, whichever web
// view asks.
CommandHandler answer_with(std::string value) {
  return [value = std::move(value)](const BridgeCall&, const CallingWebView&, const Resolver& resolver) {
    resolver.resolve(json_reply(value));
  };
}

std::unique_ptr<CommandGroup> app_group(const context::PackageIdentity& identity) {
  // The keys must be commands of the catalog's app group, or the CataloguedGroup constructor ends
  // the process.
  return std::make_unique<CataloguedGroup>("app", std::nullopt,
                                           std::map<std::string, CommandHandler, std::less<>>{
                                               {"name", answer_with(identity.name)},
                                               {"version", answer_with(identity.version.to_string())},
                                               {"shell_version", answer_with(std::string(shell_version))},
                                           });
}

std::unique_ptr<CommandGroup> window_group(WindowTitleSource window_title) {
  CommandHandler title = [window_title = std::move(window_title)](const BridgeCall&, const CallingWebView& webview,
                                                                  const Resolver& resolver) {
    // An empty source is treated like an unknown window, since calling an empty std::function
    // throws. The title is that of the window holding the calling web view; the call's own
    // arguments are not read.
    const auto text = window_title ? window_title(webview.window_label) : std::nullopt;
    resolver.resolve(text ? json_reply(*text) : failure_reply("window not found"));
  };
  return std::make_unique<CataloguedGroup>("window", window_group_script(),
                                           std::map<std::string, CommandHandler, std::less<>>{{"title", title}});
}

}  // namespace

// The inputs cannot be copied, because they own the event group through a unique_ptr, so a caller
// has to move them in or build them in place.
void register_builtin_groups(CommandRouter& router, BuiltinGroupInputs inputs) {
  router.add(std::make_unique<CataloguedGroup>("path", path_group_script()));
  router.add(std::move(inputs.event_group));
  router.add(window_group(std::move(inputs.window_title)));
  router.add(std::make_unique<CataloguedGroup>("webview", webview_group_script()));
  router.add(app_group(inputs.identity));
  router.add(std::make_unique<CataloguedGroup>("resources", std::nullopt));
  router.add(std::make_unique<CataloguedGroup>("image", std::nullopt));
  router.add(std::make_unique<CataloguedGroup>("menu", std::nullopt));
  router.add(std::make_unique<ChannelGroup>(inputs.channel_queue));
}

}  // namespace tovrel::bridge
