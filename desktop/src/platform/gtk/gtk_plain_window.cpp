#include "platform/gtk/gtk_plain_window.hpp"

#include "platform/gtk/gtk_page_dialogs.hpp"

namespace tovrel::platform::gtk {
namespace {

void on_title_changed(GObject* view, GParamSpec*, gpointer window) {
  const char* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  gtk_window_set_title(GTK_WINDOW(window), title != nullptr ? title : "");
}

void on_page_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

}  // namespace

void open_plain_window(WebKitWebContext* context, GtkWidget* opener, const std::string& url) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
  GtkAllocation opener_size{};
  gtk_widget_get_allocation(opener, &opener_size);
  gtk_window_set_default_size(GTK_WINDOW(window), opener_size.width > 1 ? opener_size.width : 800,
                              opener_size.height > 1 ? opener_size.height : 600);
  gtk_window_set_title(GTK_WINDOW(window), url.c_str());
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title_changed), window);
  g_signal_connect(view, "close", G_CALLBACK(on_page_close), window);
  connect_page_dialogs(WEBKIT_WEB_VIEW(view));
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
}

}  // namespace tovrel::platform::gtk
