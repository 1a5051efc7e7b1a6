/*
 * Picks a MIME type from the path's extension and, where that is not decisive, from the bytes. A
 * table maps each known extension to a type and says whether the content is asked first;
 * choose_mime_type then falls back from signature to extension to "text/html".
 */
#include "content/mime_type.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "base/ascii.hpp"
#include "content/content_type_detector.hpp"

namespace tovrel::content {
namespace {

// With ContentFirst a recognised signature wins, and the table's type is only the fallback.
enum class Sniff { No, ContentFirst };

struct ExtensionType {
  std::string_view extension;
  std::string_view mime_type;
  Sniff sniff;
};

constexpr std::array extension_types{
    ExtensionType{"css", "text/css", Sniff::No},
    ExtensionType{"less", "text/css", Sniff::No},
    ExtensionType{"sass", "text/css", Sniff::No},
    ExtensionType{"styl", "text/css", Sniff::No},
    ExtensionType{"csv", "text/csv", Sniff::No},
    ExtensionType{"html", "text/html", Sniff::No},
    ExtensionType{"js", "text/javascript", Sniff::No},
    ExtensionType{"mjs", "text/javascript", Sniff::No},
    ExtensionType{"json", "application/json", Sniff::No},
    ExtensionType{"jsonld", "application/ld+json", Sniff::No},
    ExtensionType{"svg", "image/svg+xml", Sniff::No},
    ExtensionType{"txt", "text/plain", Sniff::No},
    ExtensionType{"ico", "image/vnd.microsoft.icon", Sniff::ContentFirst},
    ExtensionType{"mp4", "video/mp4", Sniff::ContentFirst},
    ExtensionType{"rtf", "application/rtf", Sniff::ContentFirst},
};

// Everything after the last ".", or the whole path when it has none; a "/"
// after that dot stays part of the extension.
std::string extension_of(std::string_view path) {
  // "/a.min.JS" gives "js". "/foo" has no dot and comes back whole, slash included, so it matches
  // no table entry.
  const auto dot = path.rfind('.');
  return to_ascii_lower(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

std::optional<ExtensionType> find_extension_type(std::string_view extension) {
  const auto found = std::ranges::find(extension_types, extension, &ExtensionType::extension);
  if (found == extension_types.end()) return std::nullopt;
  return *found;
}

}  // namespace

std::string choose_mime_type(std::string_view path, std::span<const std::uint8_t> bytes) {
  const std::string extension = extension_of(path);
  const auto known = find_extension_type(extension);
  if (known && known->sniff == Sniff::No) return std::string(known->mime_type);
  // A plain-text verdict is too weak to decide: an "ico" whose bytes read as text keeps its icon
  // type, and text under an unknown extension becomes "text/html".
  if (const auto detected = detect_content_type(bytes); detected && *detected != "text/plain") {
    return std::string(*detected);
  }
  // "bin" has no table entry, so without this line unrecognised binary data would be labelled as a
  // page.
  if (extension == "bin") return "application/octet-stream";
  if (known) return std::string(known->mime_type);
  return "text/html";
}

}  // namespace tovrel::content
