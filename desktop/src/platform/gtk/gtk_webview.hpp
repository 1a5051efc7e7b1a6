#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <utility>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/gtk_drag.hpp"
#include "platform/gtk/gtk_primary_paste.hpp"
#include "platform/seam/platform.hpp"

namespace tovrel::platform::gtk {

// What the script message handler needs: where messages go, the view they
// came from and the longest message it reads.
struct ScriptMessageSender {
  WebViewEvents* events;
  WebKitWebView* view;
  std::size_t size_limit;
};

class GtkNativeWebView final : public NativeWebView {
 public:
  GtkNativeWebView(const WebViewDescription& description, WebViewEvents& events, WebViewPolicy& policy);
  ~GtkNativeWebView() override;
  GtkNativeWebView(const GtkNativeWebView&) = delete;
  GtkNativeWebView& operator=(const GtkNativeWebView&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(view_.get()); }

  void load(const std::string& url, const Headers& extra_headers) override;
  void load_html(const std::string& html, const std::string& base_uri) override;
  void reload() override;
  std::string uri() const override;
  void evaluate(const std::string& script, std::function<void(EvaluationResult)> done) override;
  void execute_editing_command(EditCommand command) override;
  void go_back() override;
  void go_forward() override;
  void open_plain_window(const PlainWindowDescription& description, std::shared_ptr<WebViewPolicy> policy) override;

 private:
  // The engine keeps some of a new web view's state behind pointers that a leak
  // checker cannot follow. The sanitized test run's leak suppressions name this
  // function for that reason, so it does nothing but make the view. It is a
  // member, so its name stays in a sanitized program's dynamic symbols, which
  // a package stripped of everything else keeps; and never inlined into a caller.
  [[gnu::noinline]] static WebKitWebView* create_engine_web_view(WebKitWebContext* context,
                                                                 WebKitUserContentManager* content_manager);
  void configure_settings(const WebViewDescription& description);
  void attach_user_content(const WebViewDescription& description);
  void connect_signals(const WebViewDescription& description);

  WebViewEvents& events_;
  WebViewPolicy& policy_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitUserContentManager> content_manager_;
  GObjectPtr<WebKitWebView> view_;
  std::unique_ptr<ScriptMessageSender> message_sender_;
  FileDragCapture drag_capture_;
  std::unique_ptr<PrimaryPaste> primary_paste_;
};

}  // namespace tovrel::platform::gtk
