#include "ui/shell/application.hpp"

#include <algorithm>
#include <cstdio>

#include "bridge/events/host_events.hpp"
#include "bridge/invoke/scheme_request_parser.hpp"
#include "bridge/invoke/scheme_response.hpp"
#include "bridge/scripts/page_script_set.hpp"
#include "ui/lifecycle/log_record.hpp"
#include "ui/menu/default_menu.hpp"
#include "ui/shell/about_info.hpp"

namespace tovrel::ui {
namespace {

// A line for the person who started the program, on one line whatever it quotes.
void tell_user(std::string line) {
  std::replace(line.begin(), line.end(), '\n', ' ');
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

Application::Application(std::unique_ptr<platform::Platform> platform, ShellBuilder builder,
                         context::AppContext context, LifecycleHandler host_handler,
                         std::function<void()> after_cleanup)
    : platform_(std::move(platform)),
      evaluations_([this](std::function<void()> work) { platform_->post(std::move(work)); },
                   [this] { return platform_->on_main_thread(); }),
      builder_(std::move(builder)),
      context_(std::move(context)),
      after_cleanup_(std::move(after_cleanup)),
      lifecycle_(*platform_, std::move(host_handler)),
      events_(webviews_),
      page_calls_(builder_.invoke_key, context_, webviews_, events_,
                  [this](std::string_view label) -> std::optional<std::string> {
                    if (auto* host = find_window(label)) return host->settings().title;
                    return std::nullopt;
                  }),
      local_content_(*context_.assets, context_.config.application.security.headers.value_or(Headers{})) {
  // Before anything is shown: a second launch only hands over to the process
  // that already runs on the same website data.
  if (!claim_single_instance()) return;
  install_application_menu(build_default_menu(about_info(context_)), menus_, *platform_, builder_.menu_conventions,
                           *this);
  lifecycle_.set_cleanup([this] { clean_up(); });
  // Set-up runs as the first handler of ready, so the windows exist before
  // anyone else sees the event, and a failure ends the loop with no exit event.
  lifecycle_.add_builtin_handler([this](const LifecycleEvent& event, LoopControl&) {
    if (!std::holds_alternative<Ready>(event)) return;
    if (auto done = set_up(); !done) lifecycle_.fail(done.error());
  });
  platform_->watch_network([this](bool available) {
    network_available_ = available;
    for (auto& [label, host] : windows_) host->did_change_network(available);
  });
  platform_->post([this] { lifecycle_.deliver_ready(); });
}

Application::~Application() = default;

Result<int> Application::run() {
  if (handed_over_) return 0;
  return lifecycle_.run();
}

bool Application::claim_single_instance() {
  const auto claim = platform_->claim_single_instance(context_.config.identifier, *this);
  if (claim.outcome == platform::InstanceClaim::Outcome::Unavailable) {
    tell_user(claim.reason + ", so another launch starts another copy");
  }
  handed_over_ = claim.outcome == platform::InstanceClaim::Outcome::AlreadyRunning;
  return !handed_over_;
}

void Application::did_reopen() {
  const bool any_visible = std::any_of(windows_.begin(), windows_.end(),
                                       [](const auto& entry) { return entry.second->window().is_visible(); });
  lifecycle_.deliver_reopen(any_visible);
  // Launching the application again is how a user asks for its windows, be
  // they hidden, minimized or behind others; the one last worked in comes
  // out on top.
  WindowHost* focused = focused_window();
  for (auto& [label, host] : windows_) {
    if (host.get() != focused && !host->window().is_visible()) host->window().bring_to_front();
  }
  if (focused != nullptr) focused->window().bring_to_front();
}

Result<void> Application::set_up() {
  for (const auto& settings : context_.config.application.windows) {
    if (settings.create) {
      TOVREL_TRY_VOID(create_window(settings));
    }
  }
  context_.assets->setup();
  // Every handler hears of ready first; the end comes on a later turn.
  if (windows_.empty() && builder_.menu_conventions.menu_bar_in_each_window) {
    platform_->post([this] { end_without_windows(); });
  }
  return {};
}

void Application::end_without_windows() {
  if (!windows_.empty()) return;
  // Left running, the process would go on unseen with no way to quit it.
  tell_user(
      "no window is set to open at start, and without one this desktop shows no menu to quit from, "
      "so the application ends");
  lifecycle_.request_exit_without_windows();
}

Result<void> Application::create_window(const context::WindowSettings& settings, OpenedWindowRules opened) {
  TOVREL_TRY(auto host, WindowHost::open(*this, settings, std::move(opened)));
  // A window made while the network is away must know, to try again when it returns.
  host->did_change_network(network_available_);
  const std::string label = settings.label;
  webviews_.add({label, label, [this, label](std::string script, bridge::EvaluationDone done) {
                   evaluate_in(label, std::move(script), std::move(done));
                 }});
  windows_.insert_or_assign(label, std::move(host));
  if (focused_label_.empty()) focused_label_ = label;
  events_.emit_all(bridge::window_created_event, bridge::created_payload(label));
  events_.emit_all(bridge::webview_created_event, bridge::created_payload(label));
  return {};
}

void Application::evaluate_in(const std::string& label, std::string script, bridge::EvaluationDone done) {
  // Callers on any thread come here; the web view is touched on the main thread only.
  evaluations_.run([this, label, script = std::move(script), done = std::move(done)]() mutable {
    if (auto* host = find_window(label)) {
      host->evaluate(std::move(script), std::move(done));
    } else if (done) {
      done(Error{"failed to find webview"});
    }
  });
}

std::vector<platform::SchemeService> Application::schemes(std::string_view webview_label, std::string origin) {
  std::string label(webview_label);
  return {
      {"shell", local_content_.handler(std::move(origin)), {}, {}},
      {"ipc",
       [this, label](platform::SchemeRequest request, platform::SchemeResponder responder) {
         page_calls_.handle_scheme_request(label, std::move(request), std::move(responder));
       },
       bridge::cross_origin_headers(), bridge::scheme_call_headers()},
  };
}

void Application::did_receive_page_call(std::string_view webview_label, const std::string& body,
                                        const std::string& page_uri) {
  page_calls_.handle_script_message(webview_label, body, page_uri);
}

Result<std::vector<platform::UserScript>> Application::page_scripts(const context::WindowSettings& settings) {
  bridge::PageScriptInputs inputs;
  inputs.window_label = settings.label;
  inputs.webview_label = settings.label;
  inputs.use_https_scheme = settings.use_https_scheme;
  inputs.freeze_object_prototype = context_.config.application.security.freeze_object_prototype;
  inputs.invoke_script = builder_.invoke_script;
  inputs.command_group_scripts = page_calls_.group_page_scripts();
  inputs.global_api_scripts = context_.global_api_scripts.value_or(std::vector<std::string>{});
  inputs.zoom_hotkeys_enabled = settings.zoom_hotkeys_enabled;
  auto scripts = bridge::build_page_script_set(inputs);
  if (!scripts) return Error{"failed to create webview: " + scripts.error().message};
  return std::move(scripts).value();
}

void Application::did_focus_window(std::string_view label) { focused_label_ = std::string(label); }

std::string Application::free_created_label(std::string_view opener_label) const {
  for (unsigned number = 0;; ++number) {
    auto label = std::string(opener_label) + "-created-" + std::to_string(number);
    if (!windows_.contains(label) && !webviews_.find(label)) return label;
  }
}

void Application::open_window_for_page(std::string_view opener_label, const platform::NewWindowRequest& request,
                                       const context::NewWindowRule& rule) {
  context::WindowSettings settings;
  settings.label = free_created_label(opener_label);
  settings.url = context::window_url_from_text(request.url);
  settings.title = request.url;
  if (request.size) {
    settings.width = request.size->width;
    settings.height = request.size->height;
  }
  if (request.position) {
    settings.x = request.position->x;
    settings.y = request.position->y;
  }
  settings.on_new_window = rule;
  // Made on a later turn: the engine is still inside the opener's request.
  platform_->post([this, settings = std::move(settings), allowed = rule.urls] {
    if (auto created = create_window(settings, {.follows_page_title = true, .allowed_urls = allowed}); !created) {
      log::record("failed to create window for new window request: " + created.error().message);
    }
  });
}

void Application::after_delay(std::string_view label, std::uint32_t delay_ms, std::function<void(WindowHost&)> task) {
  platform_->post_delayed(delay_ms, [this, label = std::string(label), task = std::move(task)] {
    if (auto* host = find_window(label)) task(*host);
  });
}

void Application::did_destroy_window(std::string_view label) {
  const std::string gone(label);
  lifecycle_.window_destroyed(gone, [this, gone] {
    webviews_.remove(gone);
    events_.remove_webview(gone);
    page_calls_.forget_webview(gone);
  });
  events_.emit_window_event(gone, bridge::destroyed_event, nullptr);
  // The GTK signal that brought us here is still running on the window's
  // objects, so they are released on a later turn.
  platform_->post([this, gone] { windows_.erase(gone); });
}

platform::NativeWindow* Application::native_window(std::string_view label) {
  auto* host = find_window(label);
  return host != nullptr ? &host->window() : nullptr;
}

WindowHost* Application::find_window(std::string_view label) {
  const auto found = windows_.find(label);
  return found != windows_.end() ? found->second.get() : nullptr;
}

WindowHost* Application::focused_window() {
  if (auto* host = find_window(focused_label_)) return host;
  return windows_.empty() ? nullptr : windows_.begin()->second.get();
}

void Application::clean_up() {
  // Pages obtained no resource handles under the host's access list, so the
  // resource tables are empty; the windows are released here, on the main
  // thread, before the process ends.
  windows_.clear();
  if (after_cleanup_) after_cleanup_();
}

}  // namespace tovrel::ui
