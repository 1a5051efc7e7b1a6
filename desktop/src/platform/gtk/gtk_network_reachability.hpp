#pragma once

#include <gio/gio.h>

#include <functional>

#include "platform/gtk/gobject_ptr.hpp"

namespace tovrel::platform::gtk {

// Passes on what the system's network monitor says about reaching the
// network: once when watching starts, then on each of its reports, which
// may repeat the same answer. Main thread only.
class NetworkWatch {
 public:
  NetworkWatch() = default;
  ~NetworkWatch();
  NetworkWatch(const NetworkWatch&) = delete;
  NetworkWatch& operator=(const NetworkWatch&) = delete;

  void start(std::function<void(bool available)> did_change);

 private:
  // Called by both signals, swapped, so with this watch as its only argument.
  static void report(NetworkWatch* self);

  GObjectPtr<GNetworkMonitor> monitor_;
  std::function<void(bool)> did_change_;
};

}  // namespace tovrel::platform::gtk
