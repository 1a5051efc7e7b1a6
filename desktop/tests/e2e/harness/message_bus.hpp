#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "child_process.hpp"
#include "expected.hpp"

namespace tovrel::e2e {

// A D-Bus message bus of the test's own, under the session bus's rules, reached only
// by the programs the test gives its address. It ends with the object, and with the
// test however that ends.
class MessageBus {
 public:
  // Starts the bus with its socket, and the files its output goes to, in `directory`,
  // all named after `name`; returns once the bus listens.
  static Expected<MessageBus> start(const std::filesystem::path& directory, std::string_view name);

  // The value for DBUS_SESSION_BUS_ADDRESS or DBUS_SYSTEM_BUS_ADDRESS.
  const std::string& address() const { return address_; }

 private:
  MessageBus(ChildProcess daemon, std::string address) : daemon_(std::move(daemon)), address_(std::move(address)) {}

  ChildProcess daemon_;
  std::string address_;
};

}  // namespace tovrel::e2e
