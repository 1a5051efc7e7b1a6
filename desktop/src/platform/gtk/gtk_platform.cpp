#include "platform/gtk/gtk_platform.hpp"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <memory>
#include <stdexcept>

#include "platform/gtk/gtk_about.hpp"
#include "platform/gtk/gtk_accessible_name.hpp"
#include "platform/gtk/gtk_before_wait_hook.hpp"
#include "platform/gtk/gtk_main_queue.hpp"
#include "platform/gtk/gtk_theme.hpp"
#include "platform/gtk/gtk_window.hpp"
#include "platform/gtk/sandbox_buses.hpp"

namespace tovrel::platform {

void name_program(const std::string& identifier, const std::optional<std::string>& display_name) {
  // GTK takes X11's WM_CLASS and Wayland's application id from the program's
  // name, and what people read from the application's name.
  g_set_prgname(identifier.c_str());
  if (display_name && !display_name->empty()) g_set_application_name(display_name->c_str());
}

void start_loading_fonts() {
  // Making the font map is enough: it loads the configuration on a thread
  // of its own, and the toolkit later takes this same map on this thread.
  pango_cairo_font_map_get_default();
}

std::unique_ptr<Platform> make_platform() { return std::make_unique<gtk::GtkPlatform>(); }

namespace gtk {

GtkPlatform::GtkPlatform() : main_thread_(std::this_thread::get_id()) {
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    throw std::runtime_error("cannot open a display: is DISPLAY or WAYLAND_DISPLAY set?");
  }
  name_only_buses_the_sandbox_can_bind();
  // gtk_init makes the window class the program's name with a capital first
  // letter; the desktop entry's StartupWMClass names the identifier itself.
  if (const char* name = g_get_prgname()) gdk_set_program_class(name);
  name_accessible_application();
  // F10 would open the menu bar; in a terminal it belongs to the page. No
  // value at all, rather than an empty one: GTK 3 frees its copy of the
  // setting only when it is not empty, so "" leaked a copy on every key press
  // that matched an accelerator.
  g_object_set(gtk_settings_get_default(), "gtk-menu-bar-accel", nullptr, nullptr);
}

GtkPlatform::~GtkPlatform() = default;

void GtkPlatform::run_loop(const std::function<void()>& after_batch) {
  const BeforeWaitHook batch_end(after_batch);
  gtk_main();
}

void GtkPlatform::stop_loop() {
  if (gtk_main_level() > 0) gtk_main_quit();
}

void GtkPlatform::post(std::function<void()> task) { post_to_main_loop(std::move(task)); }

void GtkPlatform::post_delayed(std::uint32_t delay_ms, std::function<void()> task) {
  post_to_main_loop_after(delay_ms, std::move(task));
}

bool GtkPlatform::on_main_thread() const { return std::this_thread::get_id() == main_thread_; }

InstanceClaim GtkPlatform::claim_single_instance(const std::string& application_id, ApplicationEvents& events) {
  return single_instance_.claim(application_id, events);
}

std::unique_ptr<NativeWindow> GtkPlatform::create_window(const NativeWindowDescription& description,
                                                         WindowEvents& events) {
  return std::make_unique<GtkNativeWindow>(description, menu_, events);
}

void GtkPlatform::watch_network(std::function<void(bool available)> did_change) {
  network_.start(std::move(did_change));
}

void GtkPlatform::install_menu(NativeMenuBar menu) { menu_ = std::move(menu); }

void GtkPlatform::show_about(const AboutPanel& about) { show_about_dialog(about); }

}  // namespace gtk
}  // namespace tovrel::platform
