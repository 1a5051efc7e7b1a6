#include "platform/gtk/gtk_web_context.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/gtk/gtk_webview_policy.hpp"

namespace tovrel::platform::gtk {
namespace {

std::string in_directory(const char* base, const std::string& name) {
  GCharPtr path(g_build_filename(base, name.c_str(), nullptr));
  return path.get();
}

struct DataDirectories {
  std::string data;
  std::string cache;
  auto operator<=>(const DataDirectories&) const = default;
};

DataDirectories data_directories(const WebViewDescription& description) {
  if (description.data_directory) {
    return {*description.data_directory, in_directory(description.data_directory->c_str(), "cache")};
  }
  return {in_directory(g_get_user_data_dir(), description.data_directory_name),
          in_directory(g_get_user_cache_dir(), description.data_directory_name)};
}

GObjectPtr<WebKitWebsiteDataManager> make_data_manager(const WebViewDescription& description) {
  if (description.data_store == WebsiteDataStore::Ephemeral) {
    return GObjectPtr<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new_ephemeral());
  }
  const auto [data, cache] = data_directories(description);
  auto manager = GObjectPtr<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  // Cookies stay in memory unless told where to live.
  const auto cookies = in_directory(data.c_str(), "cookies.sqlite");
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager.get()),
                                               cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  return manager;
}

// Without a proxy of its own the web view follows the system's: the desktop's
// proxy settings and the http_proxy family of environment variables, which is
// what the engine's default mode reads.
void apply_proxy(WebKitWebsiteDataManager* manager, const std::optional<std::string>& proxy_url) {
  if (!proxy_url) {
    webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_DEFAULT, nullptr);
    return;
  }
  const GLibPtr<WebKitNetworkProxySettings, webkit_network_proxy_settings_free> settings(
      webkit_network_proxy_settings_new(proxy_url->c_str(), nullptr));
  webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings.get());
}

gboolean on_decide_destination(WebKitDownload* download, gchar*, gpointer) {
  webkit_download_cancel(download);
  return TRUE;
}

// A download is asked of the policy of the web view that started it. Left
// alone the engine saves a download without asking, so one that no policy
// allows is cancelled before it picks a file.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  WebViewPolicy* policy = policy_of(webkit_download_get_web_view(download));
  if (policy != nullptr && policy->should_allow_download(uri != nullptr ? uri : "")) return;
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  webkit_download_cancel(download);
}

GObjectPtr<WebKitWebContext> make_context(const WebViewDescription& description) {
  auto manager = make_data_manager(description);
  apply_proxy(manager.get(), description.proxy_url);
  auto context = GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
  // The remote page is untrusted, so its web process runs in the sandbox.
  webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
  g_signal_connect(context.get(), "download-started", G_CALLBACK(on_download_started), nullptr);
  return context;
}

}  // namespace

GObjectPtr<WebKitWebContext> web_context_for(const WebViewDescription& description) {
  if (description.data_store == WebsiteDataStore::Ephemeral) return make_context(description);
  // Kept for the life of the process, like the data it stands for.
  static std::map<std::pair<DataDirectories, std::string>, GObjectPtr<WebKitWebContext>> persistent;
  auto& context = persistent[{data_directories(description), description.proxy_url.value_or("")}];
  if (!context) context = make_context(description);
  return GObjectPtr<WebKitWebContext>::share(context.get());
}

}  // namespace tovrel::platform::gtk
