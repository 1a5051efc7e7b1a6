#include "platform/gtk/gtk_network_reachability.hpp"

#include <utility>

namespace tovrel::platform::gtk {

NetworkWatch::~NetworkWatch() {
  if (monitor_) g_signal_handlers_disconnect_by_data(monitor_.get(), this);
}

void NetworkWatch::start(std::function<void(bool available)> did_change) {
  if (monitor_) g_signal_handlers_disconnect_by_data(monitor_.get(), this);
  did_change_ = std::move(did_change);
  monitor_ = GObjectPtr<GNetworkMonitor>::share(g_network_monitor_get_default());
  // The NetworkManager monitor tells a change of its state only by notifying
  // the property; the route monitor under it raises network-changed on route
  // changes. Either way the property holds the answer.
  g_signal_connect_swapped(monitor_.get(), "network-changed", G_CALLBACK(report), this);
  g_signal_connect_swapped(monitor_.get(), "notify::network-available", G_CALLBACK(report), this);
  report(this);
}

void NetworkWatch::report(NetworkWatch* self) {
  self->did_change_(g_network_monitor_get_network_available(self->monitor_.get()) != FALSE);
}

}  // namespace tovrel::platform::gtk
