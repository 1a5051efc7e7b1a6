#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrel::web {

// An absolute URL after WHATWG URL parsing: every component is already in its
// normalised, percent-encoded form, so two URLs that a browser treats as the
// same compare equal member by member.
struct Url {
  std::string scheme;  // lower case, without the ':'
  std::string username;
  std::string password;
  // The serialised host: a lower-case domain, a dotted IPv4 address, a
  // bracketed IPv6 address, or an opaque host for other schemes. Empty for
  // "file" URLs without a host and for URLs without an authority.
  std::string host;
  std::optional<std::uint16_t> port;  // absent when not given or the scheme's default
  // "/"-separated segments for hierarchical URLs (at least "/" for the special
  // schemes), or the opaque path of URLs such as "mailto:a@b".
  std::string path;
  std::optional<std::string> query;     // without the '?'; present but empty for a bare '?'
  std::optional<std::string> fragment;  // without the '#'
  // False for URLs with no authority at all ("mailto:a@b", "foo:/x"), which
  // serialise without "//". Always true for the special schemes.
  bool has_host = true;

  std::string serialize() const;
  // "scheme://host[:port]" for http, https, ws, wss and ftp (and a blob: URL
  // wrapping one of those); "null" for every other scheme, whose origins are
  // opaque.
  std::string origin() const;

  bool operator==(const Url&) const = default;
};

// Parses an absolute URL; relative references and everything the URL
// standard refuses (no scheme, a bad port, a forbidden character in the host,
// a missing host for http and the like) give nothing. Input must be UTF-8.
std::optional<Url> parse_url(std::string_view input);

// True for http, https, ws, wss, ftp and file.
bool is_special_scheme(std::string_view scheme);

// 80 for http and ws, 443 for https and wss, 21 for ftp.
std::optional<std::uint16_t> default_port(std::string_view scheme);

}  // namespace tovrel::web
