/*
 * Reports network availability through one callback: start calls it at once with the monitor's
 * current answer, and each later "network-changed" signal calls it again with the value the signal
 * carries.
 */
#include "platform/gtk/gtk_network.hpp"

#include <utility>

namespace tovrel::platform::gtk {

NetworkWatch::~NetworkWatch() {
  if (monitor_) g_signal_handlers_disconnect_by_data(monitor_.get(), this);
}

void NetworkWatch::start(std::function<void(bool available)> did_change) {
  // A second start drops the handlers of the first, so one change does not reach the callback
  // twice.
  if (monitor_) g_signal_handlers_disconnect_by_data(monitor_.get(), this);
  did_change_ = std::move(did_change);
  monitor_ = GObjectPtr<GNetworkMonitor>::share(g_network_monitor_get_default());
  g_signal_connect(monitor_.get(), "network-changed", G_CALLBACK(on_network_changed), this);
  did_change_(g_network_monitor_get_network_available(monitor_.get()) != FALSE);
}

void NetworkWatch::on_network_changed(GNetworkMonitor*, gboolean available, gpointer self) {
  static_cast<NetworkWatch*>(self)->did_change_(available != FALSE);
}

}  // namespace tovrel::platform::gtk
