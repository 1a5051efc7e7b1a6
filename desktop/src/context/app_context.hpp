#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "context/access/access_authority.hpp"
#include "context/assets.hpp"
#include "context/default_window_icon.hpp"
#include "context/desktop_icons.hpp"
#include "context/host_config.hpp"
#include "context/package_identity.hpp"

namespace tovrel::context {

// Everything the window shell is handed at start. It is made once and never
// changed afterwards, so any thread may read it.
struct AppContext {
  HostConfig config;
  PackageIdentity package_identity;
  std::optional<std::vector<std::uint8_t>> app_icon;
  std::optional<RgbaImage> default_window_icon;
  // The same artwork at the sizes a Linux desktop picks from, for the window
  // icons and the About dialog's logo.
  std::vector<PngImage> desktop_icon_sizes;
  AccessAuthority access_authority;
  std::unique_ptr<Assets> assets;
  // Scripts every page would get before its own; the host gives none.
  std::optional<std::vector<std::string>> global_api_scripts;
};

// Assembles the context around the built-in content, the remote web
// application's address and the access list. Every input is a compiled-in
// constant in the shipped program, so a failure is a defect of the build:
// an address that is not an absolute URL, a version that is not a semantic
// version or missing content comes back as the Error, for the caller to
// report as fatal.
Result<AppContext> create_context(std::unique_ptr<Assets> assets, std::string_view remote_url,
                                  AccessAuthority access_authority);

}  // namespace tovrel::context
