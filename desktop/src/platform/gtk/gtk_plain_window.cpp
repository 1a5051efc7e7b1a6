/*
 * Opens a top-level window around a single web view and leaves no C++ object to manage it. The
 * window holds the view and the view holds the policy, so destroying the window, as the page's
 * close signal does, lets go of the rest. Signals and policy are connected before the address is
 * loaded, so the page's first requests already meet them.
 */
#include "platform/gtk/gtk_plain_window.hpp"

#include <cmath>

#include "platform/gtk/gtk_webview_policy.hpp"

namespace tovrel::platform::gtk {
namespace {

// Rounds to the nearest whole number, where a plain cast would cut: 799.6 gives 800, not 799.
int points(double value) { return static_cast<int>(std::lround(value)); }

void on_title_changed(GObject* view, GParamSpec*, gpointer window) {
  // The title is null while the page has none, and GTK needs a string.
  const char* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  gtk_window_set_title(GTK_WINDOW(window), title != nullptr ? title : "");
}

void on_page_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

// The policy lives as long as the web view that asks it.
void keep_policy(WebKitWebView* view, std::shared_ptr<WebViewPolicy> policy) {
  auto* kept = new std::shared_ptr<WebViewPolicy>(std::move(policy));
  g_object_set_data_full(G_OBJECT(view), "tovrel-plain-window-policy", kept,
                         [](gpointer data) { delete static_cast<std::shared_ptr<WebViewPolicy>*>(data); });
}

}  // namespace

void open_plain_window(WebKitWebContext* context, const PlainWindowDescription& description,
                       std::shared_ptr<WebViewPolicy> policy) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
  gtk_window_set_default_size(GTK_WINDOW(window), points(description.size.width), points(description.size.height));
  if (description.position) {
    gtk_window_move(GTK_WINDOW(window), points(description.position->x), points(description.position->y));
  }
  gtk_window_set_resizable(GTK_WINDOW(window), description.resizable ? TRUE : FALSE);
  gtk_window_set_title(GTK_WINDOW(window), description.title.c_str());
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  if (description.title_follows_page) g_signal_connect(view, "notify::title", G_CALLBACK(on_title_changed), window);
  g_signal_connect(view, "close", G_CALLBACK(on_page_close), window);
  // This must come before keep_policy, which moves the pointer away and leaves policy empty.
  connect_webview_policy(view, *policy);
  keep_policy(view, std::move(policy));
  webkit_web_view_load_uri(view, description.url.c_str());
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace tovrel::platform::gtk
