#include "content/content_type_detector.hpp"

#include <algorithm>
#include <array>

#include "base/ascii.hpp"

namespace tovrel::content {
namespace {

using namespace std::string_view_literals;
using Bytes = std::span<const std::uint8_t>;

// One fixed run of bytes at a fixed offset. A signature of several
// patterns matches only when all of them do.
struct Pattern {
  std::size_t offset;
  std::string_view bytes;
};

struct Signature {
  std::string_view mime_type;
  std::array<Pattern, 2> patterns;
};

constexpr Pattern none{0, {}};

// Ordered so that a more specific signature comes before a looser one that
// would also match its bytes.
constexpr std::array signatures{
    Signature{"image/png", {Pattern{0, "\x89PNG\r\n\x1A\n"sv}, none}},
    Signature{"image/jpeg", {Pattern{0, "\xFF\xD8\xFF"sv}, none}},
    Signature{"image/gif", {Pattern{0, "GIF87a"sv}, none}},
    Signature{"image/gif", {Pattern{0, "GIF89a"sv}, none}},
    Signature{"image/webp", {Pattern{0, "RIFF"sv}, Pattern{8, "WEBP"sv}}},
    Signature{"audio/wav", {Pattern{0, "RIFF"sv}, Pattern{8, "WAVE"sv}}},
    Signature{"video/x-msvideo", {Pattern{0, "RIFF"sv}, Pattern{8, "AVI "sv}}},
    Signature{"image/vnd.microsoft.icon", {Pattern{0, "\0\0\1\0"sv}, none}},
    Signature{"application/pdf", {Pattern{0, "%PDF-"sv}, none}},
    Signature{"application/zip", {Pattern{0, "PK\x03\x04"sv}, none}},
    Signature{"application/zip", {Pattern{0, "PK\x05\x06"sv}, none}},
    Signature{"application/zip", {Pattern{0, "PK\x07\x08"sv}, none}},
    Signature{"application/gzip", {Pattern{0, "\x1F\x8B\x08"sv}, none}},
    Signature{"application/ogg", {Pattern{0, "OggS\0"sv}, none}},
    Signature{"audio/mpeg", {Pattern{0, "ID3\x02"sv}, none}},
    Signature{"audio/mpeg", {Pattern{0, "ID3\x03"sv}, none}},
    Signature{"audio/mpeg", {Pattern{0, "ID3\x04"sv}, none}},
    Signature{"font/woff", {Pattern{0, "wOFF"sv}, none}},
    Signature{"font/woff2", {Pattern{0, "wOF2"sv}, none}},
    Signature{"font/otf", {Pattern{0, "OTTO"sv}, none}},
    Signature{"font/ttf", {Pattern{0, "\0\1\0\0"sv}, none}},
    Signature{"application/rtf", {Pattern{0, "{\\rtf"sv}, none}},
};

// The brand at offset 8 of an ISO media file tells its kind; any other
// brand is taken for MP4 video.
struct IsoBrand {
  std::string_view brand;
  std::string_view mime_type;
};

constexpr std::array iso_brands{
    IsoBrand{"avif", "image/avif"}, IsoBrand{"avis", "image/avif"}, IsoBrand{"heic", "image/heic"},
    IsoBrand{"heix", "image/heic"}, IsoBrand{"M4A ", "audio/mp4"},  IsoBrand{"qt  ", "video/quicktime"},
};

// Markup is recognised by its first tag, after any byte-order mark and
// white space, in any letter case, and only when the tag name ends there.
struct MarkupStart {
  std::string_view lower_case_prefix;
  std::string_view mime_type;
  bool needs_name_end;
};

constexpr std::array markup_starts{
    MarkupStart{"<!doctype html", "text/html", true},
    MarkupStart{"<html", "text/html", true},
    MarkupStart{"<?xml", "application/xml", false},
};

constexpr auto utf8_bom = "\xEF\xBB\xBF"sv;
constexpr auto utf16_be_bom = "\xFE\xFF"sv;
constexpr auto utf16_le_bom = "\xFF\xFE"sv;
constexpr std::size_t text_sample_length = 512;

bool matches_at(Bytes bytes, std::size_t offset, std::string_view expected) {
  if (offset > bytes.size() || bytes.size() - offset < expected.size()) return false;
  return std::ranges::equal(bytes.subspan(offset, expected.size()), expected,
                            [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); });
}

bool matches(Bytes bytes, const Signature& signature) {
  return std::ranges::all_of(signature.patterns,
                             [&](const Pattern& pattern) { return matches_at(bytes, pattern.offset, pattern.bytes); });
}

std::uint32_t little_endian_u32(Bytes bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | bytes[offset + i];
  return value;
}

// "BM" alone starts too much ordinary text, so the file header's reserved
// field must be zero and the info header one of the sizes that exist.
bool is_bitmap(Bytes bytes) {
  constexpr std::array info_header_sizes{12U, 40U, 52U, 56U, 64U, 108U, 124U};
  if (bytes.size() < 18 || !matches_at(bytes, 0, "BM")) return false;
  return little_endian_u32(bytes, 6) == 0 &&
         std::ranges::find(info_header_sizes, little_endian_u32(bytes, 14)) != info_header_sizes.end();
}

std::optional<std::string_view> detect_iso_media(Bytes bytes) {
  if (!matches_at(bytes, 4, "ftyp")) return std::nullopt;
  for (const auto& [brand, mime_type] : iso_brands) {
    if (matches_at(bytes, 8, brand)) return mime_type;
  }
  return "video/mp4";
}

// Matroska and WebM share the EBML header; its DocType element, close to
// the start, names which of the two the file is.
std::optional<std::string_view> detect_ebml(Bytes bytes) {
  if (!matches_at(bytes, 0, "\x1A\x45\xDF\xA3")) return std::nullopt;
  const auto header = bytes.first(std::min<std::size_t>(bytes.size(), 64));
  // std::search rather than std::ranges::search: the subrange the latter
  // returns does not compile with clang 14 and libstdc++ 12, which the fuzz
  // build uses.
  const auto contains = [&](std::string_view word) {
    return std::search(header.begin(), header.end(), word.begin(), word.end(),
                       [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); }) != header.end();
  };
  if (contains("webm")) return "video/webm";
  if (contains("matroska")) return "video/x-matroska";
  return std::nullopt;
}

// An MPEG audio frame without an ID3 tag: the 11-bit frame sync, layer III,
// and a bit rate and sample rate that are not the reserved values.
bool is_mpeg_audio_frame(Bytes bytes) {
  if (bytes.size() < 3 || bytes[0] != 0xFF || (bytes[1] & 0xE6) != 0xE2) return false;
  const auto bitrate_index = bytes[2] >> 4;
  const auto sample_rate_index = (bytes[2] >> 2) & 0x3;
  return bitrate_index != 0xF && sample_rate_index != 0x3;
}

bool is_white_space(std::uint8_t byte) {
  return ascii_whitespace.find(static_cast<char>(byte)) != std::string_view::npos;
}

std::optional<std::string_view> detect_markup(Bytes bytes) {
  std::size_t start = matches_at(bytes, 0, utf8_bom) ? utf8_bom.size() : 0;
  while (start < bytes.size() && is_white_space(bytes[start])) ++start;
  const auto rest = bytes.subspan(start);
  for (const auto& [prefix, mime_type, needs_name_end] : markup_starts) {
    if (rest.size() < prefix.size()) continue;
    const auto lowered = [](std::uint8_t byte) { return to_ascii_lower(static_cast<char>(byte)); };
    if (!std::ranges::equal(rest.first(prefix.size()), prefix, {}, lowered)) continue;
    if (!needs_name_end) return mime_type;
    if (rest.size() > prefix.size() && (rest[prefix.size()] == '>' || is_white_space(rest[prefix.size()]))) {
      return mime_type;
    }
  }
  return std::nullopt;
}

// The control bytes that never occur in text; tab, line feed, form feed,
// carriage return and escape do.
bool is_binary_byte(std::uint8_t byte) {
  return byte <= 0x08 || byte == 0x0B || (byte >= 0x0E && byte <= 0x1A) || (byte >= 0x1C && byte <= 0x1F);
}

bool looks_like_text(Bytes bytes) {
  if (matches_at(bytes, 0, utf8_bom) || matches_at(bytes, 0, utf16_be_bom) || matches_at(bytes, 0, utf16_le_bom)) {
    return true;
  }
  return std::ranges::none_of(bytes.first(std::min(bytes.size(), text_sample_length)), is_binary_byte);
}

}  // namespace

std::optional<std::string_view> detect_content_type(Bytes bytes) {
  if (bytes.empty()) return std::nullopt;
  for (const auto& signature : signatures) {
    if (matches(bytes, signature)) return signature.mime_type;
  }
  if (is_bitmap(bytes)) return "image/bmp";
  if (const auto iso = detect_iso_media(bytes)) return iso;
  if (const auto ebml = detect_ebml(bytes)) return ebml;
  if (is_mpeg_audio_frame(bytes)) return "audio/mpeg";
  if (const auto markup = detect_markup(bytes)) return markup;
  if (looks_like_text(bytes)) return "text/plain";
  return std::nullopt;
}

}  // namespace tovrel::content
