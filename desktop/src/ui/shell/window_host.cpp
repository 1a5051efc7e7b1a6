/*
 * Builds one window with its web view from settings, then turns what both report into lifecycle
 * steps, page events and recovery. open() constructs the host first and makes the native parts
 * second, because that step can fail with an Error. Failed loads, ended web processes, network
 * changes and reloads go to recovery_, and carry_out() performs what it answers; delayed actions
 * come back to carry_out() through a timer. Scripts passed to evaluate() wait in pending_scripts_
 * until a commit is reported. After did_destroy() sets destroyed_, evaluate() answers with an
 * Error and carry_out() does nothing.
 */
#include "ui/shell/window_host.hpp"

#include "bridge/events/event_bus.hpp"
#include "bridge/events/host_events.hpp"
#include "bridge/invoke/page_json.hpp"
#include "bridge/scripts/page_names.hpp"
#include "content/webview_origin.hpp"
#include "context/app_context.hpp"
#include "ui/lifecycle/lifecycle.hpp"
#include "ui/lifecycle/log_record.hpp"
#include "ui/shell/host_pages.hpp"
#include "ui/shell/native_window_from_settings.hpp"
#include "ui/shell/new_window_policy.hpp"
#include "ui/shell/plain_page_policy.hpp"
#include "ui/shell/primary_paste_script.hpp"
#include "ui/shell/response_policy.hpp"
#include "ui/shell/side_button_script.hpp"
#include "ui/shell/webview_options.hpp"

namespace tovrel::ui {

Result<std::unique_ptr<WindowHost>> WindowHost::open(ShellServices& services, const context::WindowSettings& settings,
                                                     OpenedWindowRules opened) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<WindowHost> host(new WindowHost(services, settings, std::move(opened)));
  TOVREL_TRY_VOID(host->make_window_and_webview());
  return host;
}

// webview_ is still null here. The lambda only captures this and uses the web view when a script
// is run, which pending_scripts_ puts off until the first commit.
WindowHost::WindowHost(ShellServices& services, const context::WindowSettings& settings, OpenedWindowRules opened)
    : services_(services),
      settings_(settings),
      opened_(std::move(opened)),
      pending_scripts_([this](const std::string& script, bridge::EvaluationDone done) {
        if (!done) {
          webview_->evaluate(script, {});
          return;
        }
        // The script's value is dropped: done learns only whether the evaluation worked, or its
        // error.
        webview_->evaluate(script, [done = std::move(done)](platform::EvaluationResult result) {
          if (result) {
            done(Result<void>{});
          } else {
            done(result.error());
          }
        });
      }),
      recovery_(webview_address(settings_.url)) {}

Result<void> WindowHost::make_window_and_webview() {
  TOVREL_TRY_VOID(check_window_settings(settings_));
  const auto& context = services_.context();
  auto native = describe_native_window(settings_, context.default_window_icon, context.desktop_icon_sizes);
  // The parent is found by its label, so it must be known to the services before its child opens;
  // a label that finds nothing fails the whole window.
  if (settings_.parent) {
    native.parent = services_.native_window(*settings_.parent);
    if (native.parent == nullptr) return Error{"failed to find the parent window `" + *settings_.parent + "`"};
  }
  window_ = services_.platform().create_window(native, *this);
  if (!window_) return Error{"failed to create window"};
  auto description = describe_webview(settings_, context.config.identifier);
  TOVREL_TRY(description.user_scripts, services_.page_scripts(settings_));
  description.user_scripts.push_back(middle_button_script());
  description.message_handler_world = std::string(bridge::bridge_world_name);
  description.message_size_limit = bridge::page_call_size_limit;
  description.schemes = services_.schemes(settings_.label, content::webview_origin(description.url));
  // Kept in a member because load_first_page() runs again for each LoadApp action, and that load
  // must carry the same headers as the first.
  for (const auto& header : description.extra_request_headers) {
    first_load_headers_.push_back({header.name, std::string(sendable_header_value(header.value))});
  }
  webview_ = window_->create_webview(description, *this, policy_);
  // add_window() has not run yet, so a window that got no web view is never registered with the
  // lifecycle.
  if (!webview_) {
    window_.reset();
    return Error{"failed to create webview: the engine made no web view"};
  }
  // Registered once both native parts exist, and before the load and the showing, which can cause
  // events under this label.
  services_.lifecycle().add_window(settings_.label);
  load_first_page();
  window_->complete_and_show();
  return {};
}

// Left to the members' own order, recovery_ and pending_scripts_ would go before webview_.
// Resetting the web view and then the window here keeps those members and policy_ alive for
// anything reported during teardown.
WindowHost::~WindowHost() {
  webview_.reset();
  window_.reset();
}

void WindowHost::load_first_page() {
  const std::string address = webview_address(settings_.url);
  // The same return makes a LoadApp action do nothing for a window set to the blank page.
  if (address == blank_page_address) return;
  webview_->load(address, first_load_headers_);
}

void WindowHost::evaluate(std::string script, bridge::EvaluationDone done) {
  if (destroyed_) {
    // Answered even though the script is not run, so a caller is not left waiting for done.
    if (done) done(Error{"failed to find webview"});
    return;
  }
  pending_scripts_.evaluate(std::move(script), std::move(done));
}

void WindowHost::close() { window_->request_close(); }

void WindowHost::did_request_close() {
  if (destroyed_) return;
  const bool destroy = services_.lifecycle().request_close(settings_.label, [this] {
    // Read before the event goes out, so that what a listener does in response cannot change the
    // answer. A listening page asks for the close to be held; the final word is what
    // request_close() returns.
    const bool prevent = services_.events().has_close_requested_listener(settings_.label);
    services_.events().emit_window_event(settings_.label, bridge::close_requested_event, nullptr);
    return prevent;
  });
  if (destroy) window_->destroy();
}

void WindowHost::did_destroy() {
  if (destroyed_) return;
  // Set before the services are told, so a call that re-enters the host from there already finds
  // it destroyed. A second report stops at the check above.
  destroyed_ = true;
  services_.did_destroy_window(settings_.label);
}

// The lifecycle hears of the change before the page does; the move, focus, scale and theme
// handlers keep the same order.
void WindowHost::did_resize(PixelSize inner) {
  services_.lifecycle().deliver_window_event(settings_.label, Resized{inner});
  services_.events().emit_window_event(settings_.label, bridge::resize_event, bridge::resize_payload(inner));
}

void WindowHost::did_move(PixelPosition outer) {
  services_.lifecycle().deliver_window_event(settings_.label, Moved{outer});
  services_.events().emit_window_event(settings_.label, bridge::move_event, bridge::move_payload(outer));
}

void WindowHost::did_change_focus(bool focused) {
  // Only gaining focus is passed on here. The lifecycle then gets one event with a flag, while the
  // page gets either the focus or the blur event.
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
  recovery_.did_commit(uri);
}

void WindowHost::did_finish_navigation(const std::string&) { recovery_.did_finish_load(WindowRecovery::Clock::now()); }

void WindowHost::did_fail_load(const platform::LoadFailure& failure) {
  const auto actions = recovery_.did_fail_load(failure);
  // No actions means the recovery rules set this failure aside, so it is not logged either.
  if (!actions.empty()) log::record("failed to load " + failure.uri + ": " + failure.message);
  carry_out(actions);
}

void WindowHost::did_change_network(bool available) { carry_out(recovery_.did_change_network(available)); }

// Order matters: a failed load answers ShowFailurePage and then TryAfter, so the page goes up
// before its timer is set.
void WindowHost::carry_out(const RecoveryActions& actions) {
  if (destroyed_) return;
  using Kind = RecoveryAction::Kind;
  for (const auto& action : actions) {
    switch (action.kind) {
      case Kind::ShowCrashPage:
        log::record("webview keeps crashing; showing the error page");
        // Loading under host_page_address keeps recovery_ from taking this for the user leaving
        // the crash page, which would reset the crash count.
        webview_->load_html(crashed_page(webview_address(settings_.url)), std::string(host_page_address));
        break;
      case Kind::ShowFailurePage:
        // failure() is dereferenced unchecked: recovery_ must hold a failed load whenever it
        // answers ShowFailurePage.
        webview_->load_html(load_failed_page(*recovery_.failure(), recovery_.network_available(), action.address),
                            std::string(host_page_address));
        break;
      case Kind::Reload: webview_->reload(); break;
      case Kind::LoadApp: load_first_page(); break;
      case Kind::Load: webview_->load(action.address, {}); break;
      case Kind::TryAfter:
        // The host comes in as an argument instead of a captured this, so the timer keeps no
        // pointer to a window that may be gone. The token lets did_reach_try() ignore a try that
        // is no longer due.
        services_.after_delay(settings_.label, action.delay_ms, [token = action.token](WindowHost& host) {
          host.carry_out(host.recovery_.did_reach_try(token));
        });
        break;
      case Kind::ReloadAfter:
        // uri() is read when the delay is over, not when it is set: empty by then means loading
        // the app, otherwise a reload.
        services_.after_delay(settings_.label, action.delay_ms, [](WindowHost& host) {
          host.carry_out(host.recovery_.did_reach_crash_reload(host.webview_->uri()));
        });
        break;
    }
  }
}

void WindowHost::did_change_page_title(const std::string& title) {
  // A configured window keeps its own title whatever the page calls itself.
  if (opened_.follows_page_title) window_->set_title(title);
}

void WindowHost::did_terminate_web_process() {
  carry_out(recovery_.did_terminate_web_process(WindowRecovery::Clock::now(), webview_->uri()));
}

// Goes through recovery_ because on a crash or failure page a plain reload would aim at the host's
// page and not at the app.
void WindowHost::reload() { carry_out(recovery_.did_ask_reload(webview_->uri())); }

void WindowHost::did_drag(const platform::DragEvent& event) {
  services_.lifecycle().deliver_webview_event(WebViewEvent{settings_.label, event});
  services_.events().emit_drag_from_window(settings_.label, bridge::WindowWebviewLabel::Same, event);
}

void WindowHost::did_press_side_button(const platform::SideButtonEvent& event) {
  const bool released = !event.pressed;
  const auto button = event.button;
  // The page is sent presses and releases alike, but history moves only for a release whose script
  // answers the text "true"; a failed evaluation moves nothing. The answer arrives later, hence
  // the check of destroyed_.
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
  // Without a list every address passes. A refused address returns before recovery_ hears of it,
  // so it does not count as leaving the crash page.
  if (opened_.allowed_urls && uri != blank_page_address && !matches_any_url_pattern(*opened_.allowed_urls, uri))
    return false;
  recovery_.did_allow_navigation(uri);
  return true;
}

void WindowHost::did_request_new_window(const platform::NewWindowRequest& request) {
  switch (ui::decide_new_window(settings_.on_new_window, request.url)) {
    case NewWindowDecision::Deny: return;
    case NewWindowDecision::AllowDefault:
      // The plain window gets its own policy, so its navigations pass through neither this host's
      // allowed_urls nor its recovery_.
      webview_->open_plain_window(describe_plain_window(request), std::make_shared<PlainPagePolicy>());
      return;
    case NewWindowDecision::AllowShellWindow:
      services_.open_window_for_page(settings_.label, request, settings_.on_new_window);
      return;
  }
}

bool WindowHost::Policy::should_allow_navigation(const std::string& uri) { return host_.should_allow_navigation(uri); }

platform::ResponseDecision WindowHost::Policy::decide_response(const platform::ResponseInfo& response) {
  // Qualified because this method's own name hides the free function.
  return ui::decide_response(response, DownloadHandler::Absent);
}

void WindowHost::Policy::did_request_new_window(const platform::NewWindowRequest& request) {
  host_.did_request_new_window(request);
}

}  // namespace tovrel::ui
