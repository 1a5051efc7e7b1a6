#include "content/asset_resolver.hpp"

#include <array>
#include <utility>

#include "content/mime_type.hpp"
#include "web/text_encoding.hpp"

namespace tovrel::content {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The path as a name inside the table, before any key is formed from it.
std::string asset_name(std::string_view path) {
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string name = web::to_valid_utf8(web::percent_decode(path));
  if (name.empty()) return "index.html";
  if (name.starts_with('/')) name.erase(0, 1);
  return name;
}

// Dots and repeated slashes are kept on purpose: the table answers only
// exactly equal keys, so there is nothing a ".." could climb out of.
std::string asset_key(const std::string& name) { return name.starts_with('/') ? name : "/" + name; }

struct FoundAsset {
  std::string key;
  Bytes bytes;
};

// A key to try when the direct one misses, and how its diagnostic names it.
struct Fallback {
  std::string key;
  std::string shown_as;
};

std::array<Fallback, 3> fallbacks_for(const std::string& name, const std::string& key) {
  return {{
      {key + ".html", name + ".html"},
      {key + "/index.html", name + "/index.html"},
      {"/index.html", "index.html"},
  }};
}

std::optional<FoundAsset> find_with_fallbacks(const context::Assets& assets, const std::string& name,
                                              const DiagnosticSink& diagnostics) {
  const std::string key = asset_key(name);
  if (auto bytes = assets.get(key)) return FoundAsset{key, std::move(*bytes)};
  for (auto& fallback : fallbacks_for(name, key)) {
    if (diagnostics) {
      diagnostics(DiagnosticLevel::Debug, "Asset `" + name + "` not found; fallback to " + fallback.shown_as);
    }
    if (auto bytes = assets.get(fallback.key)) return FoundAsset{std::move(fallback.key), std::move(*bytes)};
  }
  return std::nullopt;
}

// Pages go out as valid UTF-8 even when the stored bytes are not.
Bytes as_valid_utf8(const Bytes& bytes) {
  const std::string text = web::to_valid_utf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return {text.begin(), text.end()};
}

}  // namespace

Result<ResolvedAsset> resolve_asset(const context::Assets& assets, std::string_view path,
                                    const DiagnosticSink& diagnostics) {
  const std::string name = asset_name(path);
  auto found = find_with_fallbacks(assets, name, diagnostics);
  if (!found) {
    Error error{"asset not found: " + name};
    if (diagnostics) diagnostics(DiagnosticLevel::Error, error.message);
    return error;
  }
  if (found->key.ends_with(".html")) found->bytes = as_valid_utf8(found->bytes);
  std::string mime_type = choose_mime_type(name, found->bytes);
  return ResolvedAsset{std::move(found->bytes), std::move(mime_type), std::nullopt};
}

}  // namespace tovrel::content
