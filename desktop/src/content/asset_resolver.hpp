#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "context/assets.hpp"

namespace tovrel::content {

struct ResolvedAsset {
  std::vector<std::uint8_t> bytes;
  std::string mime_type;
  // Text of a "Content-Security-Policy" header to send with the asset.
  std::optional<std::string> csp;
};

enum class DiagnosticLevel { Debug, Error };

// Receives the resolver's diagnostics. The host installs none, so by
// default they go nowhere.
using DiagnosticSink = std::function<void(DiagnosticLevel, const std::string& message)>;

// Finds the asset a request path names, falling back to "P.html",
// "P/index.html" and finally "/index.html"; fails with
// "asset not found: " + P when none of them exists.
Result<ResolvedAsset> resolve_asset(const context::Assets& assets, std::string_view path,
                                    const DiagnosticSink& diagnostics = {});

}  // namespace tovrel::content
