/*
 * Declares the GTK implementation of Platform and the state it keeps between calls. Much of the
 * interface forwards to the members below or to the main loop.
 */
#pragma once

#include <thread>

#include "platform/gtk/gtk_network_reachability.hpp"
#include "platform/gtk/gtk_single_instance.hpp"
#include "platform/seam/platform.hpp"

namespace tovrel::platform::gtk {

class GtkPlatform final : public Platform {
 public:
  GtkPlatform();
  ~GtkPlatform() override;

  void run_loop(const std::function<void()>& after_batch) override;
  void stop_loop() override;
  void post(std::function<void()> task) override;
  void post_delayed(std::uint32_t delay_ms, std::function<void()> task) override;
  bool on_main_thread() const override;
  InstanceClaim claim_single_instance(const std::string& application_id, ApplicationEvents& events) override;
  std::unique_ptr<NativeWindow> create_window(const NativeWindowDescription& description,
                                              WindowEvents& events) override;
  void watch_network(std::function<void(bool available)> did_change) override;
  void install_menu(NativeMenuBar menu) override;
  void show_about(const AboutPanel& about) override;

 private:
  // Taken in the constructor and compared by on_main_thread, so the object must be made on the
  // thread that runs the loop.
  std::thread::id main_thread_;
  // Replaced by install_menu and passed to each window that create_window makes.
  NativeMenuBar menu_;
  NetworkWatch network_;
  GtkSingleInstance single_instance_;
};

}  // namespace tovrel::platform::gtk
