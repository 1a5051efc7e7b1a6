#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "platform/seam/events.hpp"
#include "platform/seam/menu_description.hpp"
#include "platform/seam/webview_description.hpp"
#include "platform/seam/window_description.hpp"

namespace tovrel::platform {

// The script's completion value as JSON, "null" when it has none; or why the
// script could not run, or what it threw.
using EvaluationResult = Result<std::string>;

enum class EditCommand { Undo, Redo, Cut, Copy, Paste, SelectAll };

// The system web view inside one native window. Main thread only.
class NativeWebView {
 public:
  virtual ~NativeWebView() = default;
  virtual void load(const std::string& url, const Headers& extra_headers) = 0;
  // Loads a page the host itself made (the repeated-crash page), not a URL.
  virtual void load_html(const std::string& html, const std::string& base_uri) = 0;
  virtual void reload() = 0;
  virtual std::string uri() const = 0;
  // Runs script in the main frame; done receives its result. An empty done
  // asks for none, and the result never leaves the page.
  virtual void evaluate(const std::string& script, std::function<void(EvaluationResult)> done) = 0;
  virtual void execute_editing_command(EditCommand command) = 0;
  virtual void go_back() = 0;
  virtual void go_forward() = 0;
  // Opens a plain window on this web view's website data, whose web view
  // asks policy for every answer it needs for as long as it lives.
  virtual void open_plain_window(const PlainWindowDescription& description, std::shared_ptr<WebViewPolicy> policy) = 0;
};

// One native window with at most one web view. Main thread only.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  // events and policy outlive the web view.
  virtual std::unique_ptr<NativeWebView> create_webview(const WebViewDescription& description, WebViewEvents& events,
                                                        WebViewPolicy& policy) = 0;
  // Builds the rest of the window around its web view (icons, menu bar,
  // size, place and state) and shows it if it was made visible; a hidden one
  // stays hidden. Called once, after the web view's first page has been asked
  // for, so that the engine starts its processes and the request while the
  // window is built, maps and draws.
  virtual void complete_and_show() = 0;
  virtual void set_title(const std::string& title) = 0;
  virtual void minimize() = 0;
  // Takes the window off the screen, out of the task bar and the window
  // switcher, until bring_to_front shows it again.
  virtual void hide() = 0;
  virtual void toggle_maximize() = 0;
  virtual void toggle_fullscreen() = 0;
  // Shown and not minimized.
  virtual bool is_visible() const = 0;
  // Brings the window back if minimized or hidden and makes it the one the
  // user works in.
  virtual void bring_to_front() = 0;
  // Takes the same path as the window's own close button.
  virtual void request_close() = 0;
  // Destroys the native window; did_destroy follows.
  virtual void destroy() = 0;
};

struct AboutPanel {
  std::string application_name;
  std::string version;
  std::optional<std::string> copyright;
  // The application's icon at the sizes the backend may pick its logo from.
  std::vector<PngIcon> icon_sizes;
};

// Whether this process runs the application alone.
struct InstanceClaim {
  enum class Outcome {
    // The only process of the application; later launches reach it as reopens.
    Sole,
    // Another process already runs it and has been asked to come to the front.
    AlreadyRunning,
    // The desktop offers no way to tell, so this process runs as one more copy.
    Unavailable,
  };
  Outcome outcome = Outcome::Sole;
  // Why, when unavailable.
  std::string reason;
};

// The process-wide side of the toolkit: the event loop on the main thread,
// windows and the application menu.
class Platform {
 public:
  virtual ~Platform() = default;
  // Runs the event loop until stop_loop; returns on the main thread.
  // after_batch runs each time the loop has handled everything that was
  // ready and is about to wait for more.
  virtual void run_loop(const std::function<void()>& after_batch) = 0;
  virtual void stop_loop() = 0;
  // Any thread: runs task on the main thread, in posting order.
  virtual void post(std::function<void()> task) = 0;
  // Main thread: runs task once, after the delay, on the main thread.
  virtual void post_delayed(std::uint32_t delay_ms, std::function<void()> task) = 0;
  virtual bool on_main_thread() const = 0;
  // Claims application_id for this process, before any window exists. events
  // must outlive the loop.
  virtual InstanceClaim claim_single_instance(const std::string& application_id, ApplicationEvents& events) = 0;
  virtual std::unique_ptr<NativeWindow> create_window(const NativeWindowDescription& description,
                                                      WindowEvents& events) = 0;
  // Main thread: reports at once whether the network is reachable, then again
  // on every change the system sees, on the main thread.
  virtual void watch_network(std::function<void(bool available)> did_change) = 0;
  // Menus attach to every window made after this call.
  virtual void install_menu(NativeMenuBar menu) = 0;
  virtual void show_about(const AboutPanel& about) = 0;
};

// Runs task on the main thread and waits for its result; on the main thread
// itself it runs at once, since waiting there would wait forever.
template <typename Task>
auto run_on_main_thread(Platform& platform, Task task) -> decltype(task());

// Names the process for the desktop before the toolkit starts: the window
// class and the desktop entry it is matched with come from the application's
// identifier, and what screen readers and task switchers read from its
// display name, when it has one. Call it before make_platform.
void name_program(const std::string& identifier, const std::optional<std::string>& display_name);

// Starts reading the system's fonts in the background. The first window
// measures its menu's text before it makes its web view, and without this
// the main thread would wait there for the whole font configuration to load
// while the engine's processes are not even started. Call it first thing.
void start_loading_fonts();

// Made by the backend linked into the program.
std::unique_ptr<Platform> make_platform();

}  // namespace tovrel::platform

#include "platform/seam/run_on_main_thread.inl"
