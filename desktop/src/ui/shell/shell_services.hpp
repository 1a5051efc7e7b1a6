#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/platform.hpp"

namespace tovrel::bridge {
class EventBus;
}
namespace tovrel::context {
struct AppContext;
struct WindowSettings;
struct NewWindowRule;
}  // namespace tovrel::context

namespace tovrel::ui {

class Lifecycle;
class WindowHost;

// What one window of the shell needs from the rest of it.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  virtual platform::Platform& platform() = 0;
  virtual Lifecycle& lifecycle() = 0;
  virtual const context::AppContext& context() const = 0;
  virtual bridge::EventBus& events() = 0;
  // The scheme handlers of a new web view: local content for its origin and
  // page calls for its label.
  virtual std::vector<platform::SchemeService> schemes(std::string_view webview_label, std::string origin) = 0;
  virtual void did_receive_page_call(std::string_view webview_label, const std::string& body,
                                     const std::string& page_uri) = 0;
  // An Error when the scripts cannot be rendered.
  virtual Result<std::vector<platform::UserScript>> page_scripts(const context::WindowSettings& settings) = 0;
  virtual void did_focus_window(std::string_view label) = 0;
  // A page of opener_label asked for a window the shell makes its own; it is
  // made on a later turn, under the opener's rule.
  virtual void open_window_for_page(std::string_view opener_label, const platform::NewWindowRequest& request,
                                    const context::NewWindowRule& rule) = 0;
  // Runs task for the window labelled label once the delay is over, unless
  // the window is gone by then.
  virtual void after_delay(std::string_view label, std::uint32_t delay_ms, std::function<void(WindowHost&)> task) = 0;
  // The native window is gone; the shell forgets the window after this turn.
  virtual void did_destroy_window(std::string_view label) = 0;
  // The native window labelled label, or nothing when there is none.
  virtual platform::NativeWindow* native_window(std::string_view label) = 0;
};

}  // namespace tovrel::ui
