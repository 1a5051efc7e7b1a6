#include "platform/gtk/gtk_page_dialogs.hpp"

#include <string>

#include "platform/gtk/gobject_ptr.hpp"

namespace tovrel::platform::gtk {
namespace {

GtkWindow* toplevel_of(WebKitWebView* view) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return gtk_widget_is_toplevel(toplevel) != FALSE ? GTK_WINDOW(toplevel) : nullptr;
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  // Answered as if the user had dismissed it: confirm gives false, prompt null.
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
  }
  return TRUE;
}

void on_chooser_response(GtkNativeDialog* chooser, gint response, gpointer data) {
  auto* request = static_cast<WebKitFileChooserRequest*>(data);
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(chooser));
    GPtrArray* paths = g_ptr_array_new_with_free_func(g_free);
    for (GSList* item = files; item != nullptr; item = item->next) g_ptr_array_add(paths, item->data);
    g_ptr_array_add(paths, nullptr);
    webkit_file_chooser_request_select_files(request, reinterpret_cast<const gchar* const*>(paths->pdata));
    g_slist_free(files);
    g_ptr_array_unref(paths);
  } else {
    webkit_file_chooser_request_cancel(request);
  }
  g_object_unref(request);
  g_object_unref(chooser);
}

gboolean on_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(nullptr, toplevel_of(view), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser),
                                       webkit_file_chooser_request_get_select_multiple(request));
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser), filter);
  }
  g_object_ref(request);
  g_signal_connect(chooser, "response", G_CALLBACK(on_chooser_response), request);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  return TRUE;
}

std::string media_question(WebKitUserMediaPermissionRequest* request) {
  const bool audio = webkit_user_media_permission_is_for_audio_device(request) != FALSE;
  const bool video = webkit_user_media_permission_is_for_video_device(request) != FALSE;
  if (audio && video) return "Allow this page to use your camera and microphone?";
  if (video) return "Allow this page to use your camera?";
  return "Allow this page to use your microphone?";
}

void on_media_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* request = static_cast<WebKitPermissionRequest*>(data);
  if (response == GTK_RESPONSE_YES) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  g_object_unref(request);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;  // the engine denies the rest
  auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
  GtkWidget* dialog = gtk_message_dialog_new(toplevel_of(view), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                             GTK_BUTTONS_NONE, "%s", media_question(media).c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Deny", GTK_RESPONSE_NO, "_Allow", GTK_RESPONSE_YES, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
  g_object_ref(request);
  g_signal_connect(dialog, "response", G_CALLBACK(on_media_response), request);
  gtk_widget_show(dialog);
  return TRUE;
}

}  // namespace

void connect_page_dialogs(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(on_file_chooser), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
}

}  // namespace tovrel::platform::gtk
