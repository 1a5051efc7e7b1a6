#include "context/host_config.hpp"

#include <utility>

namespace tovrel::context {

HostConfig host_config(HostTexts texts, WindowSettings main_window) {
  HostConfig config;
  config.display_name = std::move(texts.display_name);
  config.version = std::move(texts.version);
  config.identifier = std::move(texts.identifier);

  config.application.windows.push_back(std::move(main_window));

  // The built-in content comes from a directory, so application paths resolve
  // to the local content scheme rather than to a development server.
  config.build_settings.frontend_source = DirectoryFrontend{"../src"};

  config.packaging.icon_files = {
      "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico",
  };
  return config;
}

}  // namespace tovrel::context
