#pragma once

// Building blocks of the URL parser that are worth testing on their own:
// percent-encoding and host parsing. Not meant for use outside the parser.

#include <optional>
#include <string>
#include <string_view>

namespace tovrel::web::url_parts {

// Which characters a URL component writes as %XX, besides C0 controls and
// every byte above 0x7E, which all sets encode.
enum class EncodeSet { C0Control, Fragment, Query, SpecialQuery, Path, Userinfo };

void append_percent_encoded(std::string& out, std::string_view bytes, EncodeSet set);

// Parses the host of a URL and returns its serialisation: a lower-case
// domain, a dotted IPv4 address, a bracketed compressed IPv6 address or, for
// schemes that are not special, an opaque host. Returns nothing for a host
// the URL standard refuses.
//
// Domains must be ASCII once percent-decoded: international names are refused
// rather than converted, because the web view already hands over hosts in
// their ASCII (punycode) form and a half-done conversion would make two
// spellings of one host compare unequal.
std::optional<std::string> parse_host(std::string_view input, bool special);

}  // namespace tovrel::web::url_parts
