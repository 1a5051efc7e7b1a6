#include "context/app_context.hpp"

#include <stdexcept>
#include <utility>

#include "context/identifier.hpp"

namespace tovrel::context {
namespace {

constexpr std::string_view product_name = "Tovrel Terminal";
constexpr std::string_view version_text = "1.0.0";

web::Url parse_remote_url(std::string_view remote_url) {
  auto url = web::parse_url(remote_url);
  if (!url) {
    throw std::runtime_error("the remote address \"" + std::string(remote_url) + "\" is not an absolute URL");
  }
  return std::move(*url);
}

SemanticVersion parse_version(std::string_view text) {
  auto version = parse_semantic_version(text);
  if (!version) throw std::runtime_error(version.error().message);
  return std::move(version).value();
}

}  // namespace

AppContext create_context(std::unique_ptr<Assets> assets, std::string_view remote_url,
                          AccessAuthority access_authority) {
  if (!assets) throw std::runtime_error("the application context needs its built-in content");

  const web::Url remote = parse_remote_url(remote_url);
  HostTexts texts{std::string(product_name), std::string(version_text), identifier_from_host(remote.host)};
  HostConfig config = host_config(std::move(texts), main_window_settings(remote));

  PackageIdentity identity = host_package_identity(parse_version(version_text));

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
