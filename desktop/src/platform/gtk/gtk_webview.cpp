/*
 * Runs one WebKitGTK web view for the host. The constructor picks the context, makes the view with
 * its own content manager, then applies settings, user scripts and signal handlers, and the
 * destructor takes back the handlers that point at host objects. Engine signals arrive in free
 * functions whose data pointer leads to the host's WebViewEvents, directly or through a
 * ScriptMessageSender for page messages. Loads, scripts and editing commands go the other way,
 * straight to the view, and a script's result comes back later through a callback.
 */
#include "platform/gtk/gtk_webview.hpp"

#include <libsoup/soup.h>

#include <memory>
#include <optional>

#include "platform/gtk/gtk_acceleration_policy.hpp"
#include "platform/gtk/gtk_load_failure.hpp"
#include "platform/gtk/gtk_plain_window.hpp"
#include "platform/gtk/gtk_scheme.hpp"
#include "platform/gtk/gtk_web_context.hpp"
#include "platform/gtk/gtk_webview_policy.hpp"

namespace tovrel::platform::gtk {
namespace {

const char* editing_command(EditCommand command) {
  switch (command) {
    case EditCommand::Undo: return WEBKIT_EDITING_COMMAND_UNDO;
    case EditCommand::Redo: return WEBKIT_EDITING_COMMAND_REDO;
    case EditCommand::Cut: return WEBKIT_EDITING_COMMAND_CUT;
    case EditCommand::Copy: return WEBKIT_EDITING_COMMAND_COPY;
    case EditCommand::Paste: return WEBKIT_EDITING_COMMAND_PASTE;
    case EditCommand::SelectAll: return WEBKIT_EDITING_COMMAND_SELECT_ALL;
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // still warn when a new command lacks a case.
  return WEBKIT_EDITING_COMMAND_COPY;
}

// Started and redirected loads are not reported. The engine also emits the finished event after a
// failed load, so did_finish_navigation can follow did_fail_load.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent load_event, gpointer data) {
  auto& events = *static_cast<WebViewEvents*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  if (load_event == WEBKIT_LOAD_COMMITTED) events.did_commit_navigation(uri != nullptr ? uri : "");
  if (load_event == WEBKIT_LOAD_FINISHED) events.did_finish_navigation(uri != nullptr ? uri : "");
}

// Returning TRUE keeps the engine's own error text off the page: the host
// shows a page of its own instead.
gboolean on_load_failed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  static_cast<WebViewEvents*>(data)->did_fail_load(describe_load_failure(view, uri, *error));
  return TRUE;
}

// Handled, so the engine neither offers a way past the certificate nor raises
// load-failed as well.
gboolean on_load_failed_with_tls_errors(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags,
                                        gpointer data) {
  static_cast<WebViewEvents*>(data)->did_fail_load(
      {uri != nullptr ? uri : "", LoadFailureKind::UntrustedCertificate, "the server's certificate is not trusted"});
  return TRUE;
}

void on_title_changed(GObject* view, GParamSpec*, gpointer data) {
  const char* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  static_cast<WebViewEvents*>(data)->did_change_page_title(title != nullptr ? title : "");
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  static_cast<WebViewEvents*>(data)->did_terminate_web_process();
}

// The length of a string value in UTF-16 units, asked of the engine, which
// copies nothing; a function to ask it with is made once per context.
std::optional<double> string_length(JSCValue* value) {
  JSCContext* context = jsc_value_get_context(value);
  constexpr const char* key = "tovrel-string-length";
  auto* length_of = static_cast<JSCValue*>(g_object_get_data(G_OBJECT(context), key));
  // The first message in a context makes the function and later ones find it under the key. It
  // takes the string as an argument, so page text is never pasted into script source.
  if (length_of == nullptr) {
    length_of = jsc_context_evaluate(context, "(text) => text.length", -1);
    g_object_set_data_full(G_OBJECT(context), key, length_of, g_object_unref);
  }
  // Arguments go in as pairs of type and value, and G_TYPE_NONE ends the list. A missing or
  // non-numeric answer becomes nullopt, which on_script_message treats like a message that is too
  // long.
  auto length = GObjectPtr<JSCValue>::adopt(jsc_value_function_call(length_of, JSC_TYPE_VALUE, value, G_TYPE_NONE));
  if (!length || jsc_value_is_number(length.get()) == FALSE) return std::nullopt;
  return jsc_value_to_double(length.get());
}

void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* self = static_cast<ScriptMessageSender*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  // The engine gives no frame here. The bridge's own envelope names its frame;
  // the web view's URI stands in for a message that does not.
  if (jsc_value_is_string(value) == FALSE) return;
  // A message too long to be a call is dropped before the host copies it: it
  // takes at least a byte a unit.
  const auto length = string_length(value);
  // This is only a lower bound on the bytes: with a limit of 1000, a string of 1000 euro signs
  // passes and becomes 3000 bytes of UTF-8. A length equal to the limit passes too.
  if (!length || *length > static_cast<double>(self->size_limit)) return;
  GCharPtr text(jsc_value_to_string(value));
  const char* uri = webkit_web_view_get_uri(self->view);
  // Page input ends here; nothing it makes the host throw may unwind through
  // the engine, which cannot carry an exception. The message is dropped.
  try {
    self->events->did_receive_script_message(text.get(), uri != nullptr ? uri : "");
  } catch (const std::exception& error) {
    g_printerr("a page message was dropped: %s\n", error.what());
  }
}

// Undoes any zoom the engine made by itself, for a web view without engine zoom.
void on_zoom_changed(GObject* view, GParamSpec*, gpointer) {
  // Setting the level raises this notification again, and the comparison ends the loop. A zoom to
  // 1.1 is set back to 1.0, and the nested call then finds 1.0 and does nothing.
  if (webkit_web_view_get_zoom_level(WEBKIT_WEB_VIEW(view)) != 1.0)
    webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(view), 1.0);
}

// The engine turns a touchpad pinch into page scaling, which no zoom setting
// governs, so without engine zoom the pinch never reaches it.
gboolean on_touchpad_pinch(GtkWidget*, GdkEvent* event, gpointer) {
  // The generic event signal comes before the specific ones, so TRUE stops every phase of the
  // pinch there, while other events go on as usual.
  return event->type == GDK_TOUCHPAD_PINCH ? TRUE : FALSE;
}

// GDK numbers the side buttons 8 (back) and 9 (forward).
gboolean on_button(GtkWidget*, GdkEventButton* event, gpointer data) {
  // Other buttons return FALSE and reach the engine as usual. Side buttons return TRUE on every
  // path below, so only the host acts on them.
  if (event->button != 8 && event->button != 9) return FALSE;
  // GDK sends a double click's second press twice, once as a plain press and once as this type.
  // Swallowing the extra one reports each physical press once, which is why click_count stays 1.
  if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS) return TRUE;
  SideButtonEvent side;
  side.pressed = event->type == GDK_BUTTON_PRESS;
  side.button = event->button == 8 ? SideButtonEvent::Button::Back : SideButtonEvent::Button::Forward;
  side.x = event->x;
  side.y = event->y;
  side.screen_x = event->x_root;
  side.screen_y = event->y_root;
  // GDK's state describes the moment before the event, so a button going down is missing from it
  // and is added here. Pressing back with the left button held gives 8 | 1 = 9, and releasing back
  // gives 1.
  const unsigned held = side.pressed ? (event->button == 8 ? 8U : 16U) : 0U;
  // GDK numbers the middle button 2 and the right one 3, but here right is bit 2 and middle is bit
  // 4, hence the crossed masks. Right and middle held together give 6.
  side.buttons = held | ((event->state & GDK_BUTTON1_MASK) != 0 ? 1U : 0U) |
                 ((event->state & GDK_BUTTON3_MASK) != 0 ? 2U : 0U) |
                 ((event->state & GDK_BUTTON2_MASK) != 0 ? 4U : 0U);
  side.click_count = 1;
  side.ctrl = (event->state & GDK_CONTROL_MASK) != 0;
  side.shift = (event->state & GDK_SHIFT_MASK) != 0;
  side.alt = (event->state & GDK_MOD1_MASK) != 0;
  side.meta = (event->state & GDK_META_MASK) != 0 || (event->state & GDK_SUPER_MASK) != 0;
  static_cast<WebViewEvents*>(data)->did_press_side_button(side);
  return TRUE;
}

}  // namespace

WebKitWebView* GtkNativeWebView::create_engine_web_view(WebKitWebContext* context,
                                                        WebKitUserContentManager* content_manager) {
  // Both properties can be set only at construction, so they cannot be moved to a later setup
  // step. The result carries a floating reference, which the constructor sinks.
  return WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content_manager, nullptr));
}

// Keeps references to events and policy, so both must outlive this object. The later steps all
// need view_, and the scheme handlers, settings and scripts are in place before a caller can start
// the first load.
GtkNativeWebView::GtkNativeWebView(const WebViewDescription& description, WebViewEvents& events, WebViewPolicy& policy)
    : events_(events), policy_(policy), drag_capture_(events) {
  context_ = web_context_for(description);

  // Each view gets its own manager even when it shares a context, so its scripts and message
  // handler stay apart from those of other views.
  content_manager_ = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
  // Our own reference keeps the view valid until this object is gone, even
  // when its window is destroyed first.
  view_ = GObjectPtr<WebKitWebView>::sink(create_engine_web_view(context_.get(), content_manager_.get()));
  for (const auto& service : description.schemes) set_scheme_handler(context_.get(), view_.get(), service);
  configure_settings(description);
  attach_user_content(description);
  connect_signals(description);
  primary_paste_ = std::make_unique<PrimaryPaste>(GTK_WIDGET(view_.get()), events_);
  if (description.drag_drop_enabled) drag_capture_.attach(GTK_WIDGET(view_.get()));
}

// A container may hold its own reference to the view and keep it alive after this object, so
// handlers that point at host objects or members must be gone before the members are destroyed.
// detach runs even if the description left drag and drop off.
GtkNativeWebView::~GtkNativeWebView() {
  primary_paste_.reset();
  drag_capture_.detach();
  disconnect_webview_policy(view_.get(), policy_);
  // One call removes the load, title, process and button handlers, since they share this data
  // pointer. The zoom and pinch handlers were connected with null data and stay, but they use
  // nothing of this object.
  g_signal_handlers_disconnect_by_data(view_.get(), &events_);
  g_signal_handlers_disconnect_by_data(view_.get(), this);
  // The sender's address is what identifies the handler, so this has to run while message_sender_
  // still holds it.
  g_signal_handlers_disconnect_by_data(content_manager_.get(), message_sender_.get());
}

void GtkNativeWebView::configure_settings(const WebViewDescription& description) {
  WebKitSettings* settings = webkit_web_view_get_settings(view_.get());
  webkit_settings_set_enable_javascript(settings, description.javascript_enabled ? TRUE : FALSE);
  // The engine's setting asks the opposite question, so the flag is inverted: autoplay allowed
  // means no gesture required.
  webkit_settings_set_media_playback_requires_user_gesture(settings,
                                                           description.media_autoplay_without_gesture ? FALSE : TRUE);
  webkit_settings_set_enable_fullscreen(settings, description.element_fullscreen ? TRUE : FALSE);
  webkit_settings_set_enable_tabs_to_links(settings, description.tab_focuses_links ? TRUE : FALSE);
  webkit_settings_set_enable_developer_extras(settings, description.developer_tools ? TRUE : FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings,
                                                                description.scripts_open_windows ? TRUE : FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings,
                                                              description.history_swipe_gestures ? TRUE : FALSE);
  webkit_settings_set_hardware_acceleration_policy(settings, acceleration_policy_for_this_machine());
  if (description.user_agent) webkit_settings_set_user_agent(settings, description.user_agent->c_str());
  // With neither option given, the engine's default background stays. Transparency wins over a
  // colour: the zero alpha set first is kept even if a background colour is present.
  if (description.transparent || description.background_color) {
    GdkRGBA color{0, 0, 0, 0};
    if (description.background_color && !description.transparent) {
      // Maps channels from 0 to 255 onto GDK's 0 to 1, so 51 becomes 0.2. The divisor is a
      // floating-point number because integer division would turn every value below 255 into 0.
      color = {description.background_color->r / 255.0, description.background_color->g / 255.0,
               description.background_color->b / 255.0, description.background_color->a / 255.0};
    }
    webkit_web_view_set_background_color(view_.get(), &color);
  }
}

void GtkNativeWebView::attach_user_content(const WebViewDescription& description) {
  // The scripts are injected at document start, so they must be added before a load to take part
  // in it. An empty world name means the page's own world.
  for (const auto& script : description.user_scripts) {
    const auto frames =
        script.main_frame_only ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
    const GLibPtr<WebKitUserScript, webkit_user_script_unref> user_script(
        script.world.empty() ? webkit_user_script_new(script.source.c_str(), frames,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)
                             : webkit_user_script_new_for_world(script.source.c_str(), frames,
                                                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                                script.world.c_str(), nullptr, nullptr));
    // The manager takes its own reference, so ours can go at the end of each round.
    webkit_user_content_manager_add_script(content_manager_.get(), user_script.get());
  }
  // The signal's detail selects the handler: for the name "host" this is
  // "script-message-received::host", and messages to other names do not arrive here.
  const std::string signal = "script-message-received::" + description.message_handler_name;
  message_sender_ =
      std::make_unique<ScriptMessageSender>(ScriptMessageSender{&events_, view_.get(), description.message_size_limit});
  // Connected before the name is registered below, so no message can arrive while nobody listens.
  g_signal_connect(content_manager_.get(), signal.c_str(), G_CALLBACK(on_script_message), message_sender_.get());
  // In a world of its own, the handler is out of reach of the page's scripts
  // and of every frame's, whose messages then never reach this process.
  if (description.message_handler_world.empty()) {
    webkit_user_content_manager_register_script_message_handler(content_manager_.get(),
                                                                description.message_handler_name.c_str());
  } else {
    webkit_user_content_manager_register_script_message_handler_in_world(
        content_manager_.get(), description.message_handler_name.c_str(), description.message_handler_world.c_str());
  }
}

void GtkNativeWebView::connect_signals(const WebViewDescription& description) {
  connect_webview_policy(view_.get(), policy_);
  g_signal_connect(view_.get(), "load-changed", G_CALLBACK(on_load_changed), &events_);
  g_signal_connect(view_.get(), "load-failed", G_CALLBACK(on_load_failed), &events_);
  g_signal_connect(view_.get(), "load-failed-with-tls-errors", G_CALLBACK(on_load_failed_with_tls_errors), &events_);
  g_signal_connect(view_.get(), "notify::title", G_CALLBACK(on_title_changed), &events_);
  g_signal_connect(view_.get(), "web-process-terminated", G_CALLBACK(on_web_process_terminated), &events_);
  if (!description.engine_zoom) {
    g_signal_connect(view_.get(), "notify::zoom-level", G_CALLBACK(on_zoom_changed), nullptr);
    g_signal_connect(view_.get(), "event", G_CALLBACK(on_touchpad_pinch), nullptr);
  }
  // One function serves both signals and tells press from release by the event's type.
  g_signal_connect(view_.get(), "button-press-event", G_CALLBACK(on_button), &events_);
  g_signal_connect(view_.get(), "button-release-event", G_CALLBACK(on_button), &events_);
}

void GtkNativeWebView::load(const std::string& url, const Headers& extra_headers) {
  auto request = GObjectPtr<WebKitURIRequest>::adopt(webkit_uri_request_new(url.c_str()));
  // The engine gives no header list for an address that is not HTTP, and the extra headers are
  // then left out. Appending keeps repeated names as separate entries instead of replacing the
  // earlier one.
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request.get())) {
    for (const auto& header : extra_headers)
      soup_message_headers_append(headers, header.name.c_str(), header.value.c_str());
  }
  webkit_web_view_load_request(view_.get(), request.get());
}

void GtkNativeWebView::load_html(const std::string& html, const std::string& base_uri) {
  webkit_web_view_load_html(view_.get(), html.c_str(), base_uri.c_str());
}

void GtkNativeWebView::reload() { webkit_web_view_reload(view_.get()); }

// Empty while the view has no address yet, as before the first load.
std::string GtkNativeWebView::uri() const {
  const char* uri = webkit_web_view_get_uri(view_.get());
  return uri != nullptr ? uri : "";
}

// Without done the script still runs, but its result and errors go nowhere. The length is passed
// in bytes, so the engine does not look for a terminating null.
void GtkNativeWebView::evaluate(const std::string& script, std::function<void(EvaluationResult)> done) {
  if (!done) {
    webkit_web_view_evaluate_javascript(view_.get(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    return;
  }
  // The evaluation ends after this function has returned, so the callback moves to the heap. The
  // completion lambda takes ownership first thing, which frees it on the error path as well. It
  // works from source rather than this, because this object may be gone by then.
  auto* callback = new std::function<void(EvaluationResult)>(std::move(done));
  webkit_web_view_evaluate_javascript(
      view_.get(), script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void(EvaluationResult)>> finished(
            static_cast<std::function<void(EvaluationResult)>*>(data));
        GErrorPtr error;
        const auto value = GObjectPtr<JSCValue>::adopt(
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, out(error)));
        // A null value means the evaluation failed, for instance because the script threw, and
        // error then holds the reason.
        if (!value) {
          if (*finished) (*finished)(Error{error ? error->message : "script could not be evaluated"});
          return;
        }
        // A result with no JSON form, such as undefined, gives a null string and is reported as
        // "null", so the caller cannot tell it from a real null. The script "1 + 1" yields "2".
        const GCharPtr json(jsc_value_to_json(value.get(), 0));
        if (*finished) (*finished)(EvaluationResult(json ? json.get() : "null"));
      },
      callback);
}

void GtkNativeWebView::execute_editing_command(EditCommand command) {
  webkit_web_view_execute_editing_command(view_.get(), editing_command(command));
}

void GtkNativeWebView::go_back() { webkit_web_view_go_back(view_.get()); }
void GtkNativeWebView::go_forward() { webkit_web_view_go_forward(view_.get()); }

void GtkNativeWebView::open_plain_window(const PlainWindowDescription& description,
                                         std::shared_ptr<WebViewPolicy> policy) {
  // The namespace is needed, because the bare name would find this member function. The new window
  // runs in this view's context and so shares its data store and proxy.
  gtk::open_plain_window(context_.get(), description, std::move(policy));
}

}  // namespace tovrel::platform::gtk
