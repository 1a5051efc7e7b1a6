/*
 * Parses, prints and orders semantic versions. Parsing cuts the build part off at the first '+',
 * then the pre-release at the first '-', and reads what is left as three numbers; each cut part is
 * split at dots and its identifiers are checked before they are stored. Comparison relies on those
 * checks, since it takes numeric identifiers to have no leading zeros.
 */
#include "context/semantic_version.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/ascii.hpp"

namespace tovrel::context {
namespace {

bool is_numeric(std::string_view identifier) {
  return !identifier.empty() && std::ranges::all_of(identifier, is_ascii_digit);
}

bool is_identifier_char(char c) { return is_ascii_alphanumeric(c) || c == '-'; }

// Keeps empty parts, and n separators give n + 1 of them: "1..2" gives "1", "" and "2", and an
// empty text gives one empty part. That is how a bare trailing '-' or '+' comes to be refused as
// an empty identifier.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

Error error(std::string_view text, std::string_view reason) {
  return {"invalid version \"" + std::string(text) + "\": " + std::string(reason)};
}

// Checks the identifiers of a pre-release or build part; leading zeros are
// refused only in numeric pre-release identifiers, where they would make the
// order ambiguous.
Result<void> check_identifiers(const std::vector<std::string_view>& identifiers, bool refuse_leading_zeros) {
  for (const auto identifier : identifiers) {
    if (identifier.empty()) return Error{"empty identifier"};
    if (!std::all_of(identifier.begin(), identifier.end(), is_identifier_char)) {
      return Error{"identifiers may hold only ASCII letters, digits and '-'"};
    }
    if (refuse_leading_zeros && is_numeric(identifier) && identifier.size() > 1 && identifier[0] == '0') {
      return Error{"numeric pre-release identifier with a leading zero"};
    }
  }
  return {};
}

// Numeric identifiers have no leading zeros, so the longer one is larger and
// equal lengths compare as text; this works for values of any size.
std::strong_ordering compare_numeric(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() <=> b.size();
  return a.compare(b) <=> 0;
}

std::weak_ordering compare_pre_release(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // An empty list means a release, which ranks above its pre-releases: 1.0.0-alpha comes before
  // 1.0.0.
  if (a.empty() != b.empty()) return a.empty() ? std::weak_ordering::greater : std::weak_ordering::less;
  const auto common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const bool a_numeric = is_numeric(a[i]);
    const bool b_numeric = is_numeric(b[i]);
    std::strong_ordering order = std::strong_ordering::equal;
    if (a_numeric && b_numeric) {
      order = compare_numeric(a[i], b[i]);
    } else if (a_numeric != b_numeric) {
      order = a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
    } else {
      order = a[i].compare(b[i]) <=> 0;
    }
    if (order != 0) return order;
  }
  // With all shared identifiers equal, the longer list ranks higher: alpha comes before alpha.1.
  return a.size() <=> b.size();
}

std::string join(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (const auto& part : parts) {
    // An empty out marks the first part; this works because parsed identifiers are never empty.
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

}  // namespace

std::string SemanticVersion::to_string() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre_release.empty()) {
    out += '-';
    out += join(pre_release, '.');
  }
  if (!build.empty()) {
    out += '+';
    out += join(build, '.');
  }
  return out;
}

std::weak_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b) {
  if (const auto order = a.major <=> b.major; order != 0) return order;
  if (const auto order = a.minor <=> b.minor; order != 0) return order;
  if (const auto order = a.patch <=> b.patch; order != 0) return order;
  return compare_pre_release(a.pre_release, b.pre_release);
}

Result<SemanticVersion> parse_semantic_version(std::string_view text) {
  std::string_view rest = text;
  SemanticVersion version;

  // The '+' must be looked for first, because build metadata may contain '-': in 1.0.0+a-b the
  // dash belongs to the build. A second '+' ends up inside an identifier and is refused there.
  if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
    const auto identifiers = split(rest.substr(plus + 1), '.');
    if (const auto checked = check_identifiers(identifiers, false); !checked) {
      return error(text, "build metadata: " + checked.error().message);
    }
    // The identifiers are views into the caller's text; copying them into strings lets the version
    // outlive it.
    version.build.assign(identifiers.begin(), identifiers.end());
    rest = rest.substr(0, plus);
  }
  // Later dashes stay inside the identifiers, so 1.0.0-a-b has the single identifier a-b.
  if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
    const auto identifiers = split(rest.substr(dash + 1), '.');
    if (const auto checked = check_identifiers(identifiers, true); !checked) {
      return error(text, "pre-release: " + checked.error().message);
    }
    version.pre_release.assign(identifiers.begin(), identifiers.end());
    rest = rest.substr(0, dash);
  }

  const auto numbers = split(rest, '.');
  if (numbers.size() != 3) return error(text, "expected MAJOR.MINOR.PATCH");
  std::uint64_t* const targets[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto number = numbers[i];
    if (!is_numeric(number)) return error(text, "version numbers must be decimal digits");
    if (number.size() > 1 && number[0] == '0') return error(text, "version numbers have no leading zeros");
    // A number above 18446744073709551615 is reported as out of range. Signs, blanks and empty
    // text cannot get this far, as is_numeric has refused them.
    const auto [end, problem] = std::from_chars(number.data(), number.data() + number.size(), *targets[i]);
    if (problem != std::errc{} || end != number.data() + number.size()) return error(text, "version number too large");
  }
  return version;
}

}  // namespace tovrel::context
