#include "context/app_context.hpp"

#include <gtest/gtest.h>

#include "context/compiled_remote_url.hpp"
#include "context/identifier.hpp"

namespace tovrel::context {
namespace {

Result<AppContext> host_context(std::string_view remote_url) {
  return create_context(std::make_unique<AssetTable>(make_asset_table()), remote_url, AccessAuthority{});
}

TEST(CompiledRemoteUrl, IsAnAbsoluteAddressWithTheRootPath) {
  const auto url = web::parse_url(compiled_remote_url);
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->serialize(), compiled_remote_url) << "the build setting is already in normal form";
  EXPECT_EQ(url->path, "/");
  EXPECT_TRUE(url->scheme == "https" || (url->scheme == "http" && url->host == "127.0.0.1")) << url->scheme;
}

TEST(CreateContext, AssemblesTheHostsValues) {
  const auto made = host_context(compiled_remote_url);
  ASSERT_TRUE(made.ok()) << made.error().message;
  const auto& context = made.value();
  const auto remote = web::parse_url(compiled_remote_url);
  ASSERT_TRUE(remote.has_value());

  const auto& config = context.config;
  EXPECT_EQ(config.display_name, "Tovrel Terminal");
  EXPECT_EQ(config.version, "1.0.0");
  EXPECT_EQ(config.identifier, identifier_from_host(remote->host));
  ASSERT_EQ(config.application.windows.size(), 1u);
  EXPECT_EQ(config.application.windows[0], main_window_settings(*remote));
  EXPECT_TRUE(config.command_group_settings.empty());
  EXPECT_FALSE(config.application.tray_icon_settings.has_value());

  const auto& security = config.application.security;
  EXPECT_FALSE(security.content_security_policy.has_value());
  EXPECT_FALSE(security.freeze_object_prototype);
  EXPECT_EQ(security.csp_modification_disabled, CspModificationDisabled{false});
  EXPECT_TRUE(std::holds_alternative<BrownfieldPattern>(security.pattern));
  EXPECT_TRUE(security.capabilities.empty());
  EXPECT_FALSE(security.headers.has_value());
  EXPECT_FALSE(security.asset_access.enable);
  ASSERT_TRUE(std::holds_alternative<AllowedPaths>(security.asset_access.scope));
  EXPECT_TRUE(std::get<AllowedPaths>(security.asset_access.scope).paths.empty());

  ASSERT_TRUE(config.build_settings.frontend_source.has_value());
  ASSERT_TRUE(std::holds_alternative<DirectoryFrontend>(*config.build_settings.frontend_source));
  EXPECT_EQ(std::get<DirectoryFrontend>(*config.build_settings.frontend_source).path, "../src");
  EXPECT_EQ(config.packaging.icon_files,
            (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                                      "icons/icon.ico"}));
  EXPECT_FALSE(config.packaging.copyright.has_value());
  EXPECT_FALSE(config.packaging.publisher.has_value());

  const auto& identity = context.package_identity;
  EXPECT_EQ(identity.name, "Tovrel Terminal");
  EXPECT_EQ(identity.version.to_string(), "1.0.0");
  EXPECT_EQ(identity.authors, "Tovrel Terminal");
  EXPECT_EQ(identity.description, "Tovrel Terminal Desktop App");
  EXPECT_EQ(identity.package_name, "tovrel-terminal");

  EXPECT_FALSE(context.app_icon.has_value());
  ASSERT_TRUE(context.default_window_icon.has_value());
  EXPECT_EQ(context.default_window_icon->rgba.size(), 4096u);
  ASSERT_NE(context.assets, nullptr);
  EXPECT_TRUE(context.assets->get("/index.html").has_value());
  EXPECT_FALSE(context.global_api_scripts.has_value());
}

TEST(CreateContext, TakesTheIdentifierFromTheRemoteHost) {
  const struct {
    const char* remote;
    const char* identifier;
  } cases[] = {
      {"https://terminal.tovrel.com/", "com.tovrel.terminal"},
      {"http://127.0.0.1:8123/", "com.tovrel.terminal.test"},
  };
  for (const auto& test : cases) {
    const auto context = host_context(test.remote);
    ASSERT_TRUE(context.ok()) << context.error().message;
    EXPECT_EQ(context->config.identifier, test.identifier);
    EXPECT_EQ(to_string(context->config.application.windows.at(0).url), test.remote);
  }
}

TEST(CreateContext, RefusesBadInputWithTheReason) {
  const auto without_scheme = host_context("terminal.tovrel.com");
  ASSERT_FALSE(without_scheme.ok()) << "an address without a scheme must be refused";
  EXPECT_EQ(without_scheme.error().message, "the remote address \"terminal.tovrel.com\" is not an absolute URL");
  const auto without_content = create_context(nullptr, compiled_remote_url, AccessAuthority{});
  ASSERT_FALSE(without_content.ok());
  EXPECT_EQ(without_content.error().message, "the application context needs its built-in content");
}

}  // namespace
}  // namespace tovrel::context
