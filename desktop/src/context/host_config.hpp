#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/http_headers.hpp"
#include "context/window_settings.hpp"
#include "web/url.hpp"

// The complete compiled-in configuration. Fields commented "never read" are
// carried because the configuration defines them; see "Code only tests reach"
// in the README.

namespace tovrel::context {

// A content security policy: one policy text, or directive names with their sources.
using ContentSecurityPolicy = std::variant<std::string, std::map<std::string, std::vector<std::string>>>;

// true: no directive may be changed; false: the local content server may add
// nonces and hashes to script-src and style-src; a list: those directives may
// not be changed.
using CspModificationDisabled = std::variant<bool, std::vector<std::string>>;

// Paths a file-access protocol may serve.
struct AllowedPaths {
  std::vector<std::string> paths;
};
struct AllowDenyPaths {
  std::vector<std::string> allow;
  std::vector<std::string> deny;
  // Whether a leading dot in a file name must be matched literally by a pattern.
  std::optional<bool> require_literal_leading_dot;
};
using AssetAccessScope = std::variant<AllowedPaths, AllowDenyPaths>;

struct AssetAccessSettings {
  AssetAccessScope scope = AllowedPaths{};
  bool enable = false;
};

// How page calls reach the host: directly, or through an isolation frame
// loaded from a directory. Pages see the name as {"pattern": ...}.
struct BrownfieldPattern {};
struct IsolationPattern {
  std::string directory;
};
using InvocationPattern = std::variant<BrownfieldPattern, IsolationPattern>;

// A capability given in place, or named by its identifier.
struct CapabilityReference {
  std::string identifier;
};
using CapabilityEntry = std::variant<nlohmann::json, CapabilityReference>;

struct SecuritySettings {
  std::optional<ContentSecurityPolicy> content_security_policy;
  // The policy for development builds; this host never reads it.
  std::optional<ContentSecurityPolicy> development_content_security_policy;
  bool freeze_object_prototype = false;
  CspModificationDisabled csp_modification_disabled = false;
  AssetAccessSettings asset_access;
  InvocationPattern pattern = BrownfieldPattern{};
  std::vector<CapabilityEntry> capabilities;
  // Extra response headers for local content.
  std::optional<Headers> headers;
};

struct AppSettings {
  std::vector<WindowSettings> windows;
  SecuritySettings security;
  // The host has no tray icon.
  std::optional<nlohmann::json> tray_icon_settings;
  // Replacements for the per-application directories, by directory name.
  std::optional<std::map<std::string, std::string>> application_directory_overrides;
  // One more optional text of this section; never read.
  std::optional<std::string> auxiliary_text;
  // Named on/off switches of the application; absent means off, and none is read.
  std::map<std::string, bool> switches;
};

// Where the built-in content comes from at build time.
struct RemoteFrontend {
  web::Url url;
};
struct DirectoryFrontend {
  std::string path;
};
struct FileListFrontend {
  std::vector<std::string> files;
};
using FrontendSource = std::variant<RemoteFrontend, DirectoryFrontend, FileListFrontend>;

// Settings of the build tooling; the host reads only frontend_source at run time.
struct BuildSettings {
  std::optional<FrontendSource> frontend_source;
  std::optional<std::string> development_address;
  std::optional<std::string> development_hook_command;
  std::optional<std::string> build_hook_command;
  std::optional<std::string> build_wrapper_command;
  std::optional<std::vector<std::string>> features;
  std::vector<std::string> extra_watched_folders;
};

// Package formats by name: every format the tooling knows, one, or several.
struct AllPackageTargets {};
using PackageTargets = std::variant<AllPackageTargets, std::string, std::vector<std::string>>;

// One platform's packaging settings as the packaging tooling reads them;
// an empty object keeps that platform's defaults.
struct PlatformPackaging {
  nlohmann::json settings = nlohmann::json::object();
};

struct PackagingSettings {
  PackageTargets package_targets = AllPackageTargets{};
  std::vector<std::string> icon_files;  // in order; the first is the 32 by 32 PNG
  std::optional<std::string> copyright;
  std::optional<std::string> publisher;
  std::optional<std::vector<std::string>> resources;
  std::optional<nlohmann::json> file_associations;
  std::optional<std::vector<std::string>> external_binaries;
  std::optional<std::string> homepage;
  std::optional<std::string> license;
  std::optional<std::string> license_file;
  std::optional<std::string> category;
  std::optional<std::string> short_description;
  std::optional<std::string> long_description;
  PlatformPackaging macos_packaging;
  PlatformPackaging windows_packaging;
  PlatformPackaging linux_packaging;
  PlatformPackaging ios_packaging;
  PlatformPackaging android_packaging;
};

// The complete compiled-in configuration.
struct HostConfig {
  std::optional<std::string> display_name;
  std::optional<std::string> version;
  std::string identifier;
  AppSettings application;
  BuildSettings build_settings;
  PackagingSettings packaging;
  std::map<std::string, nlohmann::json> command_group_settings;
  // Two more optional texts of the top level; never read.
  std::optional<std::string> schema;
  std::optional<std::string> binary_name;
};

struct HostTexts {
  std::string display_name;
  std::string version;
  std::string identifier;
};

// The host's configuration around its one window.
HostConfig host_config(HostTexts texts, WindowSettings main_window);

}  // namespace tovrel::context
