/*
 * Connects three signals of a web view to a WebViewPolicy and carries its decisions back to
 * WebKit. Script dialogs are answered before their handler returns. A file chooser or a permission
 * question may wait for the user, so the request is referenced before its handler returns and
 * released in the response callback. The policy is passed as a bare pointer, so it must live as
 * long as the view can raise these signals.
 */
#include "platform/gtk/gtk_page_dialogs.hpp"

#include <string>

#include "platform/gtk/gobject_ptr.hpp"

namespace tovrel::platform::gtk {
namespace {

GtkWindow* toplevel_of(WebKitWebView* view) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // For a view that sits in no window, GTK returns the topmost ancestor or the view itself, which
  // must not be cast to a window; null then leaves the dialog without a parent.
  return gtk_widget_is_toplevel(toplevel) != FALSE ? GTK_WINDOW(toplevel) : nullptr;
}

ScriptDialog::Kind dialog_kind(WebKitScriptDialogType type) {
  switch (type) {
    case WEBKIT_SCRIPT_DIALOG_ALERT: return ScriptDialog::Kind::Alert;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM: return ScriptDialog::Kind::Confirm;
    case WEBKIT_SCRIPT_DIALOG_PROMPT: return ScriptDialog::Kind::Prompt;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM: return ScriptDialog::Kind::BeforeUnload;
  }
  // A type outside the four above, such as a later WebKit might add, counts as an alert, which
  // needs no answer back.
  return ScriptDialog::Kind::Alert;
}

// Handling the signal keeps the engine from showing a dialog of its own.
gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  ScriptDialog asked{dialog_kind(type), webkit_script_dialog_get_message(dialog), {}};
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) asked.default_text = webkit_script_dialog_prompt_get_default_text(dialog);
  const ScriptDialogAnswer answer = static_cast<WebViewPolicy*>(data)->answer_script_dialog(asked);
  // WebKit takes a confirmed state for these two kinds only; an alert is finished by returning.
  if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM || type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, answer.confirmed ? TRUE : FALSE);
  }
  // A prompt given no text returns null.
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT && answer.text) {
    webkit_script_dialog_prompt_set_text(dialog, answer.text->c_str());
  }
  return TRUE;
}

// Takes the references that show_file_chooser handed over, so both go when it returns.
void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  const auto request = GObjectPtr<WebKitFileChooserRequest>::adopt(static_cast<WebKitFileChooserRequest*>(data));
  const auto chooser = GObjectPtr<GtkNativeDialog>::adopt(dialog);
  if (response == GTK_RESPONSE_ACCEPT) {
    // The array takes the names over from the list, and frees them with itself.
    const GLibPtr<GSList, g_slist_free> files(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(chooser.get())));
    const GLibPtr<GPtrArray, g_ptr_array_unref> paths(g_ptr_array_new_with_free_func(g_free));
    for (GSList* item = files.get(); item != nullptr; item = item->next) g_ptr_array_add(paths.get(), item->data);
    // WebKit reads the names up to a null entry, so two chosen files make an array of three.
    // Freeing the array passes that null to g_free, which ignores it.
    g_ptr_array_add(paths.get(), nullptr);
    webkit_file_chooser_request_select_files(request.get(), reinterpret_cast<const gchar* const*>(paths->pdata));
  } else {
    // Every response but accept ends here, closing the chooser included, so the page's request
    // does not stay open.
    webkit_file_chooser_request_cancel(request.get());
  }
}

void show_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request) {
  // GTK keeps no reference of its own to a native chooser, so the one made here stays held until
  // on_chooser_response adopts it.
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(nullptr, toplevel_of(view), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser),
                                       webkit_file_chooser_request_get_select_multiple(request));
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser), filter);
  }
  // Keeps the request alive after the signal handler returns, since the user answers later.
  g_object_ref(request);
  g_signal_connect(chooser, "response", G_CALLBACK(on_chooser_response), request);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

gboolean on_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer data) {
  const FileChooserRequest asked{webkit_file_chooser_request_get_select_multiple(request) != FALSE};
  switch (static_cast<WebViewPolicy*>(data)->decide_file_chooser(asked)) {
    case FileChooserDecision::ShowChooser: show_file_chooser(view, request); break;
    case FileChooserDecision::Cancel: webkit_file_chooser_request_cancel(request); break;
  }
  return TRUE;
}

void on_permission_answered(GtkDialog* dialog, gint response, gpointer data) {
  // Takes the reference that ask_user handed over.
  const auto request = GObjectPtr<WebKitPermissionRequest>::adopt(static_cast<WebKitPermissionRequest*>(data));
  // Only the Allow button grants access: closing the dialog sends a different response, which
  // denies.
  if (response == GTK_RESPONSE_YES) {
    webkit_permission_request_allow(request.get());
  } else {
    webkit_permission_request_deny(request.get());
  }
  // A response leaves a GTK dialog standing, and GTK holds on to top-level windows until they are
  // destroyed.
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

void ask_user(WebKitWebView* view, WebKitPermissionRequest* request, const std::string& question) {
  // The question goes in as an argument to "%s", so a percent sign in it is shown as text and not
  // read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(toplevel_of(view), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                             GTK_BUTTONS_NONE, "%s", question.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Deny", GTK_RESPONSE_NO, "_Allow", GTK_RESPONSE_YES, nullptr);
  // Deny is the default, so pressing Enter without choosing a button does not grant access.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
  g_object_ref(request);
  g_signal_connect(dialog, "response", G_CALLBACK(on_permission_answered), request);
  gtk_widget_show(dialog);
}

// Describes the request to the policy. Asking for the camera alone gives MediaCapture, true,
// false; a request that is not for user media gives a default PermissionRequest, so the policy
// still decides it.
PermissionRequest permission_asked(WebKitPermissionRequest* request) {
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return {};
  auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
  return {PermissionRequest::Kind::MediaCapture, webkit_user_media_permission_is_for_video_device(media) != FALSE,
          webkit_user_media_permission_is_for_audio_device(media) != FALSE};
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer data) {
  const PermissionDecision decision = static_cast<WebViewPolicy*>(data)->decide_permission(permission_asked(request));
  switch (decision.action) {
    case PermissionDecision::Action::Allow: webkit_permission_request_allow(request); break;
    case PermissionDecision::Action::Deny: webkit_permission_request_deny(request); break;
    // The request stays undecided when this returns; on_permission_answered settles it.
    case PermissionDecision::Action::AskUser: ask_user(view, request, decision.question); break;
  }
  return TRUE;
}

}  // namespace

void connect_page_dialogs(WebKitWebView* view, WebViewPolicy& policy) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), &policy);
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(on_file_chooser), &policy);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), &policy);
}

}  // namespace tovrel::platform::gtk
