#include "ui/shell/application.hpp"
#include "ui/shell/native_window_from_settings.hpp"

namespace tovrel::ui {
namespace {

std::optional<platform::EditCommand> editing_command(PredefinedKind kind) {
  switch (kind) {
    case PredefinedKind::Undo: return platform::EditCommand::Undo;
    case PredefinedKind::Redo: return platform::EditCommand::Redo;
    case PredefinedKind::Cut: return platform::EditCommand::Cut;
    case PredefinedKind::Copy: return platform::EditCommand::Copy;
    case PredefinedKind::Paste: return platform::EditCommand::Paste;
    case PredefinedKind::SelectAll: return platform::EditCommand::SelectAll;
    default: return std::nullopt;
  }
}

}  // namespace

// Each predefined item does the nearest Linux thing: editing acts on the
// focused web view, window commands on the focused window. Services and Hide
// Others have no meaning here and stay harmless.
void Application::perform(PredefinedKind kind) {
  if (kind == PredefinedKind::Quit) lifecycle_.quit();
  if (kind == PredefinedKind::About) {
    if (const auto menu = menus_.current()) {
      auto panel = about_panel(*menu);
      panel.icon_sizes = native_icon_sizes(context_.desktop_icon_sizes);
      platform_->show_about(panel);
    }
    return;
  }
  if (kind == PredefinedKind::Hide) {
    // Launching the application again shows its windows, as its icon in the
    // dock does on the Mac.
    for (auto& [label, host] : windows_) host->window().hide();
    return;
  }
  WindowHost* host = focused_window();
  if (host == nullptr) return;
  if (const auto command = editing_command(kind)) {
    host->webview().execute_editing_command(*command);
    return;
  }
  switch (kind) {
    case PredefinedKind::CloseWindow: host->close(); break;
    case PredefinedKind::Minimize: host->window().minimize(); break;
    case PredefinedKind::Maximize: host->window().toggle_maximize(); break;
    case PredefinedKind::FullScreen: host->window().toggle_fullscreen(); break;
    default: break;
  }
}

void Application::perform(AddedCommand command) {
  WindowHost* host = focused_window();
  if (host == nullptr) return;
  switch (command) {
    case AddedCommand::Reload: host->reload(); break;
  }
}

}  // namespace tovrel::ui
