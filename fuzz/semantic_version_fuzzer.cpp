// Semantic versions, three to an input, one per line. The parser accepts
// exactly what the grammar's own regular expression accepts (save numbers
// beyond 64 bits, which it refuses), prints back the text it read, and
// orders versions consistently.
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>

#include "context/semantic_version.hpp"
#include "support/fuzz_check.hpp"
#include "support/fuzz_input.hpp"

namespace {

using tovrel::context::SemanticVersion;
using tovrel::fuzz::check;

// The regular expression that Semantic Versioning 2.0.0 publishes for valid versions.
const std::regex& grammar() {
  static const std::regex expression(
      R"(^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*))"
      R"((?:-((?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
      R"((?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?$)");
  return expression;
}

// libstdc++ matches by recursion, once per character, so the reference is
// asked only about texts short enough for the stack.
constexpr std::size_t longest_text_for_the_grammar = 256;

bool exceeds_64_bits(std::string_view digits) {
  constexpr std::string_view largest = "18446744073709551615";
  return digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest);
}

// Returns the version when the text is one, after checking it against the grammar.
std::optional<SemanticVersion> parse_and_compare(std::string_view text) {
  const auto result = tovrel::context::parse_semantic_version(text);
  const SemanticVersion* version = result ? &result.value() : nullptr;
  if (text.size() <= longest_text_for_the_grammar) {
    std::match_results<std::string_view::const_iterator> match;
    const bool grammatical = std::regex_match(text.begin(), text.end(), match, grammar());
    if (grammatical && !version) {
      const bool too_large =
          exceeds_64_bits(match.str(1)) || exceeds_64_bits(match.str(2)) || exceeds_64_bits(match.str(3));
      check(too_large, "a version the grammar accepts is refused only for a number beyond 64 bits", text);
    }
    check(!version || grammatical, "only a version the grammar accepts is read", text);
  }
  if (!version) {
    check(result.error().message.find(text) != std::string::npos, "a refusal names the text", text);
    return std::nullopt;
  }
  check(version->to_string() == text, "a version prints as the text it was read from", text);
  return *version;
}

void check_order(const SemanticVersion& a, const SemanticVersion& b) {
  const auto forward = a <=> b;
  const auto backward = b <=> a;
  check((forward < 0) == (backward > 0) && (forward == 0) == (backward == 0), "the order is antisymmetric",
        a.to_string() + " vs " + b.to_string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrel::fuzz::FuzzInput input(data, size);
  std::optional<SemanticVersion> versions[3];
  for (auto& version : versions) version = parse_and_compare(input.take_line());
  for (const auto& version : versions) {
    if (!version) return 0;
    SemanticVersion without_build = *version;
    without_build.build.clear();
    check(without_build == *version, "build metadata plays no part in the order", version->to_string());
  }
  const auto& [a, b, c] = versions;
  check_order(*a, *b);
  check_order(*b, *c);
  check_order(*a, *c);
  if (*a <= *b && *b <= *c) check(*a <= *c, "the order is transitive", a->to_string() + " " + c->to_string());
  return 0;
}
