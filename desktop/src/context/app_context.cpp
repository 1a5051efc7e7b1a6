/*
 * Assembles the AppContext from the built-in content, the remote address and the access list the
 * caller passes in. The address is parsed once, and both the identifier and the main window
 * settings start from that result.
 */
#include "context/app_context.hpp"

#include <utility>

#include "context/identifier.hpp"

namespace tovrel::context {
namespace {

constexpr std::string_view product_name = "Tovrel Terminal";
constexpr std::string_view version_text = "1.0.0";

Result<web::Url> parse_remote_url(std::string_view remote_url) {
  auto url = web::parse_url(remote_url);
  if (!url) return Error{"the remote address \"" + std::string(remote_url) + "\" is not an absolute URL"};
  // The explicit move is needed because the URL sits inside the optional and would otherwise be
  // copied.
  return std::move(*url);
}

}  // namespace

Result<AppContext> create_context(std::unique_ptr<Assets> assets, std::string_view remote_url,
                                  AccessAuthority access_authority) {
  // Tested before the address, so absent content is the error reported when both are bad.
  if (!assets) return Error{"the application context needs its built-in content"};

  TOVREL_TRY(const web::Url remote, parse_remote_url(remote_url));
  HostTexts texts{std::string(product_name), std::string(version_text), identifier_from_host(remote.host)};
  HostConfig config = host_config(std::move(texts), main_window_settings(remote));

  // The same constant supplies the displayed version, so it has to stay a valid semantic version.
  TOVREL_TRY(SemanticVersion version, parse_semantic_version(version_text));
  PackageIdentity identity = host_package_identity(std::move(version));

  return AppContext{
      .config = std::move(config),
      .package_identity = std::move(identity),
      .app_icon = std::nullopt,
      .default_window_icon = default_window_icon(),
      .desktop_icon_sizes = desktop_icon_sizes(),
      .access_authority = std::move(access_authority),
      .assets = std::move(assets),
      .global_api_scripts = std::nullopt,
  };
}

}  // namespace tovrel::context
