#pragma once

#include <map>
#include <memory>
#include <string>

#include "bridge/events/event_bus.hpp"
#include "content/local_content_server.hpp"
#include "ui/menu/menu_registry.hpp"
#include "ui/menu/native_menu.hpp"
#include "ui/shell/main_thread_sequence.hpp"
#include "ui/shell/page_calls.hpp"
#include "ui/shell/shell.hpp"
#include "ui/shell/shell_services.hpp"
#include "ui/shell/webview_directory.hpp"
#include "ui/shell/window_host.hpp"

namespace tovrel::ui {

// The running application: its windows, menu, lifecycle and page bridge,
// assembled once from the context. Lives on the main thread until exit.
class Application final : public ShellServices, public MenuActions, public platform::ApplicationEvents {
 public:
  Application(std::unique_ptr<platform::Platform> platform, ShellBuilder builder, context::AppContext context,
              LifecycleHandler host_handler, std::function<void()> after_cleanup);
  ~Application() override;

  // Runs the event loop; returns the exit code after the exit event and the
  // clean-up, or why set-up could not make the configured windows. Returns 0
  // at once when another process already runs the application and has come
  // to the front.
  Result<int> run();

  platform::Platform& platform() override { return *platform_; }
  Lifecycle& lifecycle() override { return lifecycle_; }
  const context::AppContext& context() const override { return context_; }
  bridge::EventBus& events() override { return events_; }
  std::vector<platform::SchemeService> schemes(std::string_view webview_label, std::string origin) override;
  void did_receive_page_call(std::string_view webview_label, const std::string& body,
                             const std::string& page_uri) override;
  Result<std::vector<platform::UserScript>> page_scripts(const context::WindowSettings& settings) override;
  void did_focus_window(std::string_view label) override;
  void open_window_for_page(std::string_view opener_label, const platform::NewWindowRequest& request,
                            const context::NewWindowRule& rule) override;
  void after_delay(std::string_view label, std::uint32_t delay_ms, std::function<void(WindowHost&)> task) override;
  void did_destroy_window(std::string_view label) override;
  platform::NativeWindow* native_window(std::string_view label) override;

  void perform(PredefinedKind kind) override;
  void perform(AddedCommand command) override;

  void did_reopen() override;

 private:
  // False when another process already runs the application.
  bool claim_single_instance();
  Result<void> set_up();
  // Set-up made no window on a desktop where the menu lives in windows.
  void end_without_windows();
  Result<void> create_window(const context::WindowSettings& settings, OpenedWindowRules opened = {});
  std::string free_created_label(std::string_view opener_label) const;
  void evaluate_in(const std::string& label, std::string script, bridge::EvaluationDone done);
  WindowHost* find_window(std::string_view label);
  WindowHost* focused_window();
  void clean_up();

  std::unique_ptr<platform::Platform> platform_;
  // Scripts for the web views, run in the order they were asked for.
  MainThreadSequence evaluations_;
  ShellBuilder builder_;
  context::AppContext context_;
  std::function<void()> after_cleanup_;
  bool handed_over_ = false;
  Lifecycle lifecycle_;
  WebViewDirectory webviews_;
  bridge::EventBus events_;
  PageCalls page_calls_;
  content::LocalContentServer local_content_;
  MenuRegistry menus_;
  std::map<std::string, std::unique_ptr<WindowHost>, std::less<>> windows_;
  std::string focused_label_;
  bool network_available_ = true;
};

}  // namespace tovrel::ui
