#include "ui/shell/window_host.hpp"

#include <stdexcept>

#include "bridge/events/event_bus.hpp"
#include "bridge/events/host_events.hpp"
#include "content/webview_origin.hpp"
#include "context/app_context.hpp"
#include "ui/lifecycle/lifecycle.hpp"
#include "ui/lifecycle/log_record.hpp"
#include "ui/shell/host_pages.hpp"
#include "ui/shell/new_window_policy.hpp"
#include "ui/shell/plain_page_policy.hpp"
#include "ui/shell/primary_paste_script.hpp"
#include "ui/shell/response_policy.hpp"
#include "ui/shell/side_button_script.hpp"
#include "ui/shell/webview_options.hpp"
#include "ui/shell/window_description.hpp"

namespace tovrel::ui {

WindowHost::WindowHost(ShellServices& services, const context::WindowSettings& settings, OpenedWindowRules opened)
    : services_(services),
      settings_(settings),
      opened_(std::move(opened)),
      pending_scripts_([this](const std::string& script, bridge::EvaluationDone done) {
        if (!done) {
          webview_->evaluate(script, {});
          return;
        }
        webview_->evaluate(script, [done = std::move(done)](platform::EvaluationResult result) {
          if (result) {
            done(Result<void>{});
          } else {
            done(result.error());
          }
        });
      }) {
  if (auto checked = check_window_settings(settings_); !checked) throw std::runtime_error(checked.error().message);
  const auto& context = services_.context();
  auto native = describe_native_window(settings_, context.default_window_icon, context.desktop_icon_sizes);
  if (settings_.parent) {
    native.parent = services_.native_window(*settings_.parent);
    if (native.parent == nullptr) {
      throw std::runtime_error("failed to find the parent window `" + *settings_.parent + "`");
    }
  }
  window_ = services_.platform().create_window(native, *this);
  if (!window_) throw std::runtime_error("failed to create window");
  auto description = describe_webview(settings_, context.config.identifier);
  description.user_scripts = services_.page_scripts(settings_);
  description.user_scripts.push_back(middle_button_script());
  description.schemes = services_.schemes(settings_.label, content::webview_origin(description.url));
  for (const auto& header : description.extra_request_headers) {
    first_load_headers_.push_back({header.name, std::string(sendable_header_value(header.value))});
  }
  webview_ = window_->create_webview(description, *this, *this);
  if (!webview_) {
    window_.reset();
    throw std::runtime_error("failed to create webview: the engine made no web view");
  }
  services_.lifecycle().add_window(settings_.label);
  load_first_page();
}

WindowHost::~WindowHost() {
  webview_.reset();
  window_.reset();
}

void WindowHost::load_first_page() {
  const std::string address = webview_address(settings_.url);
  if (address == "about:blank") return;
  webview_->load(address, first_load_headers_);
}

void WindowHost::evaluate(std::string script, bridge::EvaluationDone done) {
  if (destroyed_) {
    if (done) done(Error{"failed to find webview"});
    return;
  }
  pending_scripts_.evaluate(std::move(script), std::move(done));
}

void WindowHost::close() { window_->request_close(); }

void WindowHost::did_request_close() {
  if (destroyed_) return;
  const bool destroy = services_.lifecycle().request_close(settings_.label, [this] {
    const bool prevent = services_.events().has_close_requested_listener(settings_.label);
    services_.events().emit_window_event(settings_.label, bridge::close_requested_event, nullptr);
    return prevent;
  });
  if (destroy) window_->destroy();
}

void WindowHost::did_destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  services_.did_destroy_window(settings_.label);
}

void WindowHost::did_resize(PixelSize inner) {
  services_.lifecycle().deliver_window_event(settings_.label, Resized{inner});
  services_.events().emit_window_event(settings_.label, bridge::resize_event, bridge::resize_payload(inner));
}

void WindowHost::did_move(PixelPosition outer) {
  services_.lifecycle().deliver_window_event(settings_.label, Moved{outer});
  services_.events().emit_window_event(settings_.label, bridge::move_event, bridge::move_payload(outer));
}

void WindowHost::did_change_focus(bool focused) {
  if (focused) services_.did_focus_window(settings_.label);
  services_.lifecycle().deliver_window_event(settings_.label, FocusChanged{focused});
  services_.events().emit_window_event(settings_.label, focused ? bridge::focus_event : bridge::blur_event, nullptr);
}

void WindowHost::did_change_scale(double scale_factor, PixelSize inner) {
  services_.lifecycle().deliver_window_event(settings_.label, ScaleFactorChanged{scale_factor, inner});
  services_.events().emit_window_event(settings_.label, bridge::scale_change_event,
                                       bridge::scale_change_payload(scale_factor, inner));
}

void WindowHost::did_change_theme(Theme theme) {
  services_.lifecycle().deliver_window_event(settings_.label, ThemeChanged{theme});
  services_.events().emit_window_event(settings_.label, bridge::theme_changed_event,
                                       bridge::theme_changed_payload(theme));
}

void WindowHost::did_commit_navigation(const std::string& uri) {
  pending_scripts_.did_commit_first_navigation();
  failed_load_.did_commit(uri);
  if (host_page_ == HostPage::LoadFailed && !failed_load_.failure()) host_page_ = HostPage::None;
}

void WindowHost::did_finish_navigation(const std::string&) {
  crash_recovery_.did_finish_load(CrashRecovery::Clock::now());
}

void WindowHost::did_fail_load(const platform::LoadFailure& failure) {
  const auto next_try = failed_load_.did_fail(failure);
  if (!next_try) return;
  log::record("failed to load " + failure.uri + ": " + failure.message);
  host_page_ = HostPage::LoadFailed;
  show_host_page();
  services_.after_delay(settings_.label, next_try->delay_ms, [token = next_try->token](WindowHost& host) {
    if (host.failed_load_.is_due(token)) host.try_failed_load_again();
  });
}

void WindowHost::did_change_network(bool available) {
  switch (failed_load_.did_change_network(available)) {
    case FailedLoad::NetworkStep::TryNow: try_failed_load_again(); break;
    case FailedLoad::NetworkStep::ShowOffline:
      if (host_page_ == HostPage::LoadFailed) show_host_page();
      break;
    case FailedLoad::NetworkStep::Nothing: break;
  }
}

void WindowHost::try_failed_load_again() {
  if (destroyed_ || !failed_load_.failure()) return;
  // A copy: the try may fail while it starts, which replaces the failure.
  const std::string address = failed_load_.failure()->uri;
  failed_load_.did_start_try();
  if (address == webview_address(settings_.url)) {
    load_first_page();
  } else {
    webview_->load(address, {});
  }
}

void WindowHost::show_host_page() {
  std::string page;
  switch (host_page_) {
    case HostPage::None: return;
    case HostPage::Crashed: page = crashed_page(webview_address(settings_.url)); break;
    case HostPage::LoadFailed:
      page = load_failed_page(*failed_load_.failure(), failed_load_.network_available());
      break;
  }
  webview_->load_html(page, std::string(host_page_address));
}

void WindowHost::did_change_page_title(const std::string& title) {
  // A configured window keeps its own title whatever the page calls itself.
  if (opened_.follows_page_title) window_->set_title(title);
}

void WindowHost::did_terminate_web_process() {
  // A host page's own process ended. The page goes back up, and with it the
  // retry: reloading would start the crashing page again without the user asking.
  if (host_page_ != HostPage::None) {
    show_host_page();
    return;
  }
  const auto decision = crash_recovery_.did_terminate(CrashRecovery::Clock::now());
  if (decision.action == CrashRecovery::Decision::Action::ShowErrorPage) {
    log::record("webview keeps crashing; showing the error page");
    host_page_ = HostPage::Crashed;
    show_host_page();
    return;
  }
  if (decision.delay_ms == 0) {
    reload_after_crash();
    return;
  }
  services_.after_delay(settings_.label, decision.delay_ms, [](WindowHost& host) { host.reload_after_crash(); });
}

void WindowHost::reload_after_crash() {
  if (destroyed_) return;
  if (webview_->uri().empty()) {
    load_first_page();
  } else {
    webview_->reload();
  }
  log::record("webview reloaded");
}

void WindowHost::reload() {
  if (destroyed_) return;
  // The host's own pages stand in for the app, so reloading one means trying
  // the app again; with nothing loaded yet there is nothing to reload.
  if (host_page_ == HostPage::LoadFailed) {
    try_failed_load_again();
    return;
  }
  if (host_page_ == HostPage::Crashed || webview_->uri().empty()) {
    load_first_page();
    return;
  }
  webview_->reload();
}

void WindowHost::did_drag(const platform::DragEvent& event) {
  services_.lifecycle().deliver_webview_event(WebViewEvent{settings_.label, event});
  services_.events().emit_drag_from_window(settings_.label, bridge::WindowWebviewLabel::Same, event);
}

void WindowHost::did_press_side_button(const platform::SideButtonEvent& event) {
  const bool released = !event.pressed;
  const auto button = event.button;
  webview_->evaluate(side_button_script(event, 1.0), [this, released, button](platform::EvaluationResult result) {
    if (destroyed_ || !released || !result || result.value() != "true") return;
    if (button == platform::SideButtonEvent::Button::Back) {
      webview_->go_back();
    } else {
      webview_->go_forward();
    }
  });
}

void WindowHost::did_middle_click_paste(const std::string& text) {
  // What became of the text is the page's business; nothing waits for it.
  webview_->evaluate(primary_paste_script(text), {});
}

void WindowHost::did_receive_script_message(const std::string& body, const std::string& page_uri) {
  services_.did_receive_page_call(settings_.label, body, page_uri);
}

bool WindowHost::should_allow_navigation(const std::string& uri) {
  if (opened_.allowed_urls && uri != "about:blank" && !matches_any_url_pattern(*opened_.allowed_urls, uri))
    return false;
  if (host_page_ == HostPage::Crashed && uri != host_page_address) {
    // Leaving the error page is the user's retry: start counting afresh.
    host_page_ = HostPage::None;
    crash_recovery_.reset();
  }
  return true;
}

platform::ResponseDecision WindowHost::decide_response(const platform::ResponseInfo& response) {
  return ui::decide_response(response, DownloadHandler::Absent);
}

void WindowHost::did_request_new_window(const platform::NewWindowRequest& request) {
  switch (ui::decide_new_window(settings_.on_new_window, request.url)) {
    case NewWindowDecision::Deny: return;
    case NewWindowDecision::AllowDefault:
      webview_->open_plain_window(describe_plain_window(request), std::make_shared<PlainPagePolicy>());
      return;
    case NewWindowDecision::AllowShellWindow:
      services_.open_window_for_page(settings_.label, request, settings_.on_new_window);
      return;
  }
}

}  // namespace tovrel::ui
