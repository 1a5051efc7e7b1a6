#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context/window_settings.hpp"
#include "platform/seam/platform.hpp"
#include "ui/shell/page_request_answers.hpp"
#include "ui/shell/pending_scripts.hpp"
#include "ui/shell/shell_services.hpp"
#include "ui/shell/window_recovery.hpp"

namespace tovrel::ui {

// How a window that a page opened differs from a configured one.
struct OpenedWindowRules {
  // Copies each page title into the window title.
  bool follows_page_title = false;
  // When set, the web view may only go to the blank page and to matching addresses.
  std::optional<std::vector<std::string>> allowed_urls;
};

// One window of the shell with its web view: makes both from the window's
// settings, turns what they report into lifecycle steps and page events, and
// answers its web view's questions. Main thread only.
class WindowHost final : public platform::WindowEvents, public platform::WebViewEvents {
 public:
  // Makes the native window and its web view and starts the first load; the
  // Error says why the settings could not make them, in the words set-up reports.
  static Result<std::unique_ptr<WindowHost>> open(ShellServices& services, const context::WindowSettings& settings,
                                                  OpenedWindowRules opened = {});
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  const std::string& label() const { return settings_.label; }
  const context::WindowSettings& settings() const { return settings_; }
  platform::NativeWindow& window() { return *window_; }
  platform::NativeWebView& webview() { return *webview_; }

  // Runs script in the page, holding it until the first navigation commits.
  void evaluate(std::string script, bridge::EvaluationDone done);
  // The close button's road: listeners may hold the close.
  void close();
  // The system's word on the network, as the platform reports it.
  void did_change_network(bool available);
  // The user's reload.
  void reload();

  void did_request_close() override;
  void did_destroy() override;
  void did_resize(PixelSize inner) override;
  void did_move(PixelPosition outer) override;
  void did_change_focus(bool focused) override;
  void did_change_scale(double scale_factor, PixelSize inner) override;
  void did_change_theme(Theme theme) override;

  void did_commit_navigation(const std::string& uri) override;
  void did_finish_navigation(const std::string& uri) override;
  void did_fail_load(const platform::LoadFailure& failure) override;
  void did_change_page_title(const std::string& title) override;
  void did_terminate_web_process() override;
  void did_drag(const platform::DragEvent& event) override;
  void did_press_side_button(const platform::SideButtonEvent& event) override;
  void did_middle_click_paste(const std::string& text) override;
  void did_receive_script_message(const std::string& body, const std::string& page_uri) override;

 private:
  // The web view's policy: where its page may go and what it may open are
  // this window's to say; what it asks of the user is answered as in every
  // web view of the host.
  class Policy final : public PageRequestAnswers {
   public:
    explicit Policy(WindowHost& host) : host_(host) {}
    bool should_allow_navigation(const std::string& uri) override;
    platform::ResponseDecision decide_response(const platform::ResponseInfo& response) override;
    void did_request_new_window(const platform::NewWindowRequest& request) override;

   private:
    WindowHost& host_;
  };

  bool should_allow_navigation(const std::string& uri);
  void did_request_new_window(const platform::NewWindowRequest& request);

  WindowHost(ShellServices& services, const context::WindowSettings& settings, OpenedWindowRules opened);
  Result<void> make_window_and_webview();

  void load_first_page();
  // Does what the recovery rules answered, in order.
  void carry_out(const RecoveryActions& actions);

  ShellServices& services_;
  context::WindowSettings settings_;
  OpenedWindowRules opened_;
  // A header value that is not visible ASCII or tab is sent empty.
  Headers first_load_headers_;
  // Made before the web view that holds on to it.
  Policy policy_{*this};
  std::unique_ptr<platform::NativeWindow> window_;
  std::unique_ptr<platform::NativeWebView> webview_;
  PendingScripts pending_scripts_;
  WindowRecovery recovery_;
  bool destroyed_ = false;
};

}  // namespace tovrel::ui
