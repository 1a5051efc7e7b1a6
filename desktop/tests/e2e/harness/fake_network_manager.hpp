#pragma once

#include <filesystem>
#include <memory>

#include "child_process.hpp"
#include "expected.hpp"

namespace tovrel::e2e {

// The system's network service as a desktop's network monitor reads it, on a private
// message bus of the test's own: it says whether this machine is connected, and says
// so again when the test changes it. A host pointed at it by environment() takes its
// word on the network, while the machine's real network stays as it is.
class FakeNetworkManager {
 public:
  // Starts the bus, with its socket in `directory`, and the service on it.
  static Expected<FakeNetworkManager> start(const std::filesystem::path& directory, bool connected);

  FakeNetworkManager(FakeNetworkManager&&) noexcept;
  FakeNetworkManager& operator=(FakeNetworkManager&&) noexcept;
  ~FakeNetworkManager();

  // What a program needs in its environment to ask this service about the network.
  Environment environment() const;
  void set_connected(bool connected);

 private:
  class Service;
  explicit FakeNetworkManager(std::unique_ptr<Service> service);

  std::unique_ptr<Service> service_;
};

}  // namespace tovrel::e2e
